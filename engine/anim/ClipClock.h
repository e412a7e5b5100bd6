#pragma once

#include <string>
#include <vector>

namespace engine {

// A named mark on a clip's timeline, at `time` seconds from its start.
struct ClipKey {
    float time = 0;
    std::string name;
    std::string arg;
};

// What an advance of a clip passed through, in the order it happened.
struct ClipStep {
    enum class Kind { Key, CycleEnd };
    Kind kind = Kind::Key;
    const ClipKey* key = nullptr;  // set for Kind::Key
};

// The play head of one clip. It reports every key it passes and every end of a cycle, so an
// animator can hand them to listeners one by one and stop as soon as a listener changes the clip.
class ClipClock {
  public:
    ClipClock() = default;
    ClipClock(float duration, bool loop) : duration_(duration > 0 ? duration : 0), loop_(loop) {}

    struct Advance {
        std::vector<ClipStep> steps;
        // Seconds left over after the clip stopped at an end (a once clip ended, or a looping
        // one was asked to stop at the end of its cycle); 0 otherwise.
        float leftover = 0;
        bool stopped_at_end = false;
    };

    // Moves the play head by `dt` seconds. Keys must be sorted by time. A key at 0 fires when a
    // cycle begins, a key at the duration when it ends. With stop_at_cycle_end a looping clip
    // halts at its next cycle end instead of wrapping.
    Advance advance(float dt, const std::vector<ClipKey>& keys, bool stop_at_cycle_end = false);

    float time() const { return time_; }
    float duration() const { return duration_; }
    bool loop() const { return loop_; }
    // A once clip that reached its end; it holds its last pose.
    bool finished() const { return finished_; }
    // Where in the current cycle the play head is, in [0, duration].
    float cycle_time() const;

  private:
    void pass_keys(float from, float to, bool include_from, const std::vector<ClipKey>& keys,
                   std::vector<ClipStep>& out) const;

    float duration_ = 0;
    bool loop_ = false;
    float time_ = 0;              // seconds since the clip started, over every cycle
    bool at_cycle_start_ = true;  // a key at the cycle's start is still to come
    bool finished_ = false;
};

}  // namespace engine
