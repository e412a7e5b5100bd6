#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class LoopType {
    Restart,      // every round from the start
    Yoyo,         // forth, back, forth...
    Incremental,  // every round goes on from where the last one ended
};

// One running tween: timing, curve and loops. What it changes is given as two functions: `begin`
// reads the start values when the delay is over, `write` sets the value for the eased position
// (0..1 over one round; curves may overshoot) and the number of whole rounds already added on
// (above 0 only for incremental loops).
class Tween {
  public:
    using Begin = std::function<void()>;
    using Write = std::function<void(float eased, float rounds_added)>;

    // A tween with a target stops silently once the target is destroyed.
    Tween(Object* target, float duration, Begin begin, Write write);

    Ease ease = kDefaultEase;
    float delay = 0;
    int loops = 1;  // rounds in all; -1 for ever
    LoopType loop_type = LoopType::Restart;
    bool unscaled = false;
    std::function<void()> on_complete;
    std::string id;

    // Moves the tween on; false once it has finished or been killed.
    bool advance(float scaled_dt, float unscaled_dt);
    void kill() { killed_ = true; }
    bool alive() const { return !killed_ && !finished_ && !target_lost(); }
    bool targets(const Object* object) const { return has_target_ && target_.get() == object; }

  private:
    bool target_lost() const { return has_target_ && !target_; }
    void write_round(double round, float t);
    void finish();

    Ref<Object> target_;
    bool has_target_ = false;
    float duration_;
    Begin begin_;
    Write write_;
    static constexpr std::uint64_t kStarted = ~std::uint64_t{0};
    std::uint64_t created_frame_;  // kStarted once it has run a frame
    double elapsed_ = 0;
    bool begun_ = false;
    bool killed_ = false;
    bool finished_ = false;
};

}  // namespace engine
