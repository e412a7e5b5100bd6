#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatedComponent.h"
#include "engine/anim/ClipClock.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Math.h"

namespace engine {

// A named key or the end of a cycle, as listeners of a skeleton hear it.
struct AnimationEvent {
    int track = 0;
    std::string animation;
    std::string name;  // the key's name; empty for a completion
};

// Plays a skeleton's clips on numbered tracks (later tracks add their motion to earlier ones),
// on game time, and tells listeners of named keys and completed cycles.
class SkeletonAnimation : public AnimatedComponent {
  public:
    using Handler = std::function<void(const AnimationEvent&)>;
    using Token = std::uint64_t;
    // More entries than this waiting on one track is almost always a caller queuing every frame.
    static constexpr std::size_t kQueueWarnSize = 16;

    // --- data fields ---
    std::string skeleton_name;       // "skeleton": Resources/Animations/NAME.json
    std::string starting_animation;  // "animation": played at creation; empty: the skeleton's
    float time_scale = 1;            // "time_scale": multiplies game time; below 0 counts as 0
    Color color;                     // "color": tint and alpha of every part
    int sorting_order = 0;           // "sorting_order"

    void on_create() override;
    void advance(float dt) override;

    // Loads another skeleton and plays its starting animation; false when it cannot be read.
    bool set_skeleton(const std::string& name);
    const Skeleton* skeleton() const { return skeleton_.get(); }

    // Replaces the track's clip at once, from its start, and drops what was queued, also when
    // `name` is already playing. An unknown name warns and keeps the current clip.
    bool set_animation(int track, const std::string& name, bool loop);
    // Plays `name` after the track's current clip: when a looping clip ends its cycle or a once
    // clip ends, plus `delay` seconds during which the current clip keeps playing (or holding
    // its last pose). On an empty track it starts after `delay`.
    bool add_animation(int track, const std::string& name, bool loop, float delay = 0);
    // The clip the track shows; a finished once clip stays current. Empty for an empty track.
    std::string current_animation(int track = 0) const;
    // Seconds into the current cycle of the track's clip.
    float track_time(int track = 0) const;

    // Listeners live as long as their owner; one whose owner is gone is skipped and dropped.
    Token on_event(Component& owner, Handler handler);
    Token on_complete(Component& owner, Handler handler);
    void unsubscribe(Token token);

    // Every part placed for this moment, in the skeleton's space, in drawing order. Worked out
    // again only once the skeleton or a track's clip or time has changed.
    const std::vector<PartPose>& pose() const;
    // Changes, never back to an earlier value, whenever the pose may have changed.
    std::uint64_t pose_revision() const;
    // How far from the object's origin, in the skeleton's space, the playing clips may carry
    // any part.
    float reach() const;

  private:
    struct Entry {
        const SkeletonClip* clip = nullptr;
        bool loop = true;
        float delay_left = 0;
        ClipClock clock;
        bool cycle_done = false;  // reached a cycle end while something waits behind it
    };
    struct Track {
        std::optional<Entry> current;
        std::deque<Entry> queue;
        std::uint64_t generation = 0;  // changes whenever the current clip is replaced
        bool queue_warned = false;
    };
    struct Listener {
        Token token;
        Ref<Component> owner;
        Handler handler;
        bool completion;
    };

    std::optional<Entry> make_entry(const std::string& name, bool loop, float delay,
                                    const char* caller) const;
    void start(Track& track, Entry entry);
    void advance_track(int index, float dt);
    // False once a listener replaced the track's clip or destroyed this component.
    bool deliver(int index, const std::string& clip, const std::vector<ClipStep>& steps,
                 std::uint64_t generation);
    bool notify(const AnimationEvent& event, bool completion);
    Token listen(Component& owner, Handler handler, bool completion);

    // The last pose worked out and what it was worked out from.
    struct PoseMemo {
        std::shared_ptr<const Skeleton> skeleton;
        std::vector<std::pair<const SkeletonClip*, float>> clips;
        std::vector<PartPose> parts;
        std::uint64_t revision = 0;
    };
    bool pose_is_current() const;
    // The reach last worked out and the clips it was worked out for.
    struct ReachMemo {
        std::shared_ptr<const Skeleton> skeleton;
        std::vector<const SkeletonClip*> clips;
        float reach = 0;
    };

    std::shared_ptr<const Skeleton> skeleton_;
    std::map<int, Track> tracks_;
    mutable PoseMemo pose_;
    mutable ReachMemo reach_memo_;
    mutable std::vector<const SkeletonClip*> playing_;  // reused by reach()
    std::vector<Listener> listeners_;
    Token next_token_ = 1;
};

}  // namespace engine
