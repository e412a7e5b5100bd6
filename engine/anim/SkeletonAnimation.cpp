/*
 * Plays clips of a shared, read-only skeleton on numbered tracks, each holding a current entry and
 * a queue of waiting ones. A frame's time goes through advance to advance_track, which moves the
 * clock, tells listeners through deliver and notify, and hands leftover time to the next queued
 * entry. Listeners may change tracks, load another skeleton or destroy the component, so state is
 * looked up again after they have been told. pose and reach work out their results on demand from
 * the current entries and keep them until their inputs change.
 */
#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

// The data keys "skeleton" and "animation" differ from the member names behind them. The data
// check reads the same two keys, so a rename has to be made in both places.
ENGINE_COMPONENT_NAMED(engine::SkeletonAnimation, "SkeletonAnimation", SkeletonAnimation) {
    t.field("skeleton", &engine::SkeletonAnimation::skeleton_name);
    t.field("animation", &engine::SkeletonAnimation::starting_animation);
    t.field("time_scale", &engine::SkeletonAnimation::time_scale);
    t.field("color", &engine::SkeletonAnimation::color);
    t.field("sorting_order", &engine::SkeletonAnimation::sorting_order);
}

namespace engine {
namespace {

// Guards against listeners that keep replacing clips of no length within one frame.
constexpr int kMaxEntriesPerAdvance = 64;

// Counts over every animation, so no two poses ever share a revision.
std::uint64_t next_pose_revision() {
    static std::uint64_t counter = 0;
    // The first value handed out is 1, which leaves 0 to mean that no pose has been worked out
    // yet.
    return ++counter;
}

}  // namespace

void SkeletonAnimation::on_create() {
    AnimatedComponent::on_create();
    // A skeleton is always drawn; data may also list its renderer with its own settings.
    game_object().get_or_add_component<SkeletonRenderer>();
    // A skeleton already set before creation is kept, along with whatever its tracks are playing.
    if (!skeleton_name.empty() && !skeleton_) set_skeleton(skeleton_name);
}

// A failed load returns before anything is changed, so the old skeleton plays on. If the skeleton
// loads but its first clip is unknown, the new skeleton stays in place with no track playing and
// the result is false.
bool SkeletonAnimation::set_skeleton(const std::string& name) {
    auto loaded = Engine::current().service<SkeletonLibrary>().find(name);
    if (!loaded) return false;
    skeleton_name = name;
    skeleton_ = std::move(loaded);
    // Entries hold bare pointers to clips inside the old skeleton, so no track may outlive the
    // switch.
    tracks_.clear();
    std::string first =
        starting_animation.empty() ? skeleton_->default_animation() : starting_animation;
    if (first.empty()) return true;
    const SkeletonClip* clip = skeleton_->find_clip(first);
    // The fallback of true has no effect on playing: for a missing clip, make_entry warns and
    // set_animation gives up.
    return set_animation(0, first, clip ? clip->loop : true);
}

// Builds an entry without touching any track, so callers can refuse a bad name before they change
// anything. Having no skeleton counts as an unknown name. The clip pointer is good only as long as
// the skeleton it came from.
std::optional<SkeletonAnimation::Entry> SkeletonAnimation::make_entry(const std::string& name,
                                                                      bool loop, float delay,
                                                                      const char* caller) const {
    const SkeletonClip* clip = skeleton_ ? skeleton_->find_clip(name) : nullptr;
    if (!clip) {
        Log::warning(std::string("SkeletonAnimation.") + caller + " on " + game_object().path() +
                     ": no animation \"" + name + "\" in skeleton \"" + skeleton_name +
                     "\"; the current one plays on");
        return std::nullopt;
    }
    Entry e;
    e.clip = clip;
    e.loop = loop;
    // A negative or NaN delay fails the comparison and becomes 0.
    e.delay_left = delay > 0 ? delay : 0;
    e.clock = ClipClock(clip->duration, loop);
    return e;
}

// Leaves the queue alone, so it serves both a replacement and a move to the next entry. The new
// generation is how deliver notices that a listener replaced the clip whose steps it is still
// telling.
void SkeletonAnimation::start(Track& track, Entry entry) {
    entry.delay_left = 0;
    track.current = std::move(entry);
    ++track.generation;
}

bool SkeletonAnimation::set_animation(int track, const std::string& name, bool loop) {
    auto entry = make_entry(name, loop, 0, "set_animation");
    if (!entry) return false;
    // Indexing creates the track on first use, which is why the name is checked before this point.
    Track& t = tracks_[track];
    t.queue.clear();
    t.queue_warned = false;
    start(t, std::move(*entry));
    return true;
}

bool SkeletonAnimation::add_animation(int track, const std::string& name, bool loop, float delay) {
    auto entry = make_entry(name, loop, delay, "add_animation");
    if (!entry) return false;
    Track& t = tracks_[track];
    // Only a wholly idle track with no delay starts at once. With a delay the entry has to queue
    // even on an empty track, because advance_track counts delays down only for queued entries.
    if (!t.current && t.queue.empty() && entry->delay_left == 0) {
        start(t, std::move(*entry));
        return true;
    }
    t.queue.push_back(std::move(*entry));
    // The warning comes with the 17th waiting entry and is not repeated as the queue drains and
    // refills; set_animation arms it again.
    if (t.queue.size() > kQueueWarnSize && !t.queue_warned) {
        t.queue_warned = true;
        Log::warning("SkeletonAnimation on " + game_object().path() + ": track " +
                     std::to_string(track) + " has more than " + std::to_string(kQueueWarnSize) +
                     " animations queued");
    }
    return true;
}

std::string SkeletonAnimation::current_animation(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || !it->second.current) return {};
    return it->second.current->clip->name;
}

float SkeletonAnimation::track_time(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || !it->second.current) return 0;
    return it->second.current->clock.cycle_time();
}

SkeletonAnimation::Token SkeletonAnimation::listen(Component& owner, Handler handler,
                                                   bool completion) {
    Token token = next_token_++;
    listeners_.push_back({token, Ref<Component>(&owner), std::move(handler), completion});
    return token;
}

SkeletonAnimation::Token SkeletonAnimation::on_event(Component& owner, Handler handler) {
    return listen(owner, std::move(handler), false);
}

SkeletonAnimation::Token SkeletonAnimation::on_complete(Component& owner, Handler handler) {
    return listen(owner, std::move(handler), true);
}

void SkeletonAnimation::unsubscribe(Token token) {
    std::erase_if(listeners_, [token](const Listener& l) { return l.token == token; });
}

// Tells the listeners of one kind, and returns false as soon as a handler has destroyed this
// component, after which no member may be touched. Because of the snapshot, a listener added
// during the round first hears the next event, and one removed during it is still told of this
// one.
bool SkeletonAnimation::notify(const AnimationEvent& event, bool completion) {
    Ref<SkeletonAnimation> self(this);
    // A snapshot: listeners may subscribe or unsubscribe while they are told.
    std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) {
        if (l.completion != completion || !l.owner) continue;
        l.handler(event);
        if (!self) return false;
    }
    std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
    return true;
}

// Tells the steps of one advance in order. Once a handler has removed the track or replaced its
// clip, the remaining steps belong to a clip no longer shown and are dropped.
bool SkeletonAnimation::deliver(int index, const std::string& clip,
                                const std::vector<ClipStep>& steps, std::uint64_t generation) {
    for (const ClipStep& step : steps) {
        bool completion = step.kind == ClipStep::Kind::CycleEnd;
        AnimationEvent event{index, clip, completion ? std::string() : step.key->name};
        if (!notify(event, completion)) return false;
        auto it = tracks_.find(index);
        if (it == tracks_.end() || it->second.generation != generation) return false;
    }
    return true;
}

void SkeletonAnimation::advance(float dt) {
    float scaled = dt * std::max(0.0f, time_scale);
    // Written as a negated test so that a NaN step is turned away too, as well as zero and
    // negative ones.
    if (!(scaled > 0)) return;
    std::vector<int> indices;
    // Handlers may add or clear tracks, which would upset a walk over the map itself. A track
    // added during this frame first moves on the next one.
    for (const auto& [index, track] : tracks_) indices.push_back(index);
    Ref<SkeletonAnimation> self(this);
    // Clips and keys being told stay alive even if a listener loads another skeleton.
    std::shared_ptr<const Skeleton> keep = skeleton_;
    for (int index : indices) {
        if (!self) return;
        if (tracks_.count(index)) advance_track(index, scaled);
    }
}

// Spends dt on one track, passing through as many entries as it covers. Each pass either counts
// down a delay and starts the waiting entry, or moves the current clip. If the guard runs out, the
// time still left is dropped for this frame.
void SkeletonAnimation::advance_track(int index, float dt) {
    float remaining = dt;
    for (int guard = 0; guard < kMaxEntriesPerAdvance; ++guard) {
        Track& track = tracks_[index];
        // Waiting entries count their delay down once the current clip has ended (or at once
        // on an empty track); a looping clip keeps playing meanwhile.
        bool current_ended =
            !track.current || track.current->clock.finished() || track.current->cycle_done;
        if (current_ended && !track.queue.empty()) {
            Entry& next = track.queue.front();
            if (next.delay_left > 0) {
                // With 0.5 seconds remaining and a delay of 0.2, used is 0.2 and the next entry
                // starts with the other 0.3. With 0.1 remaining and a delay of 0.25, all the time
                // is used and 0.15 stays for later frames.
                float used = std::min(remaining, next.delay_left);
                next.delay_left -= used;
                remaining -= used;
                if (track.current && track.current->loop) {
                    Entry& cur = *track.current;
                    // A looping clip moves by just the time the delay used and may run past its
                    // cycle end here, still telling its keys. A once clip holds its last pose.
                    auto moved = cur.clock.advance(used, cur.clip->events);
                    if (!deliver(index, cur.clip->name, moved.steps, track.generation)) return;
                }
                Track& again = tracks_[index];
                if (again.queue.empty() || again.queue.front().delay_left > 0) return;
            }
            Track& t = tracks_[index];
            Entry next_entry = std::move(t.queue.front());
            t.queue.pop_front();
            start(t, std::move(next_entry));
            if (!(remaining > 0)) return;
            continue;
        }
        if (!track.current || !(remaining > 0)) return;
        Entry& cur = *track.current;
        bool something_waits = !track.queue.empty();
        // With an entry waiting, the clock is asked to stop at the cycle end instead of wrapping.
        // A clip of 1 second at 0.9 given 0.3 stops at the end and leaves 0.2 for what follows.
        auto moved = cur.clock.advance(remaining, cur.clip->events, something_waits);
        std::string clip_name = cur.clip->name;
        if (!deliver(index, clip_name, moved.steps, track.generation)) return;
        Track& after = tracks_[index];
        if (!moved.stopped_at_end || after.queue.empty()) return;
        // A looping clip does not count as finished, so this flag is what lets the next pass turn
        // to the queue.
        after.current->cycle_done = true;
        remaining = moved.leftover;
    }
}

// Walks the playing tracks alongside the remembered clips, skipping empty tracks, so tracks 0 and
// 2 are held against remembered entries 0 and 1. The memo shares ownership of its skeleton, so a
// new one cannot appear at the same address and pass for it.
bool SkeletonAnimation::pose_is_current() const {
    if (pose_.revision == 0 || pose_.skeleton != skeleton_) return false;
    std::size_t i = 0;
    for (const auto& [index, track] : tracks_) {
        if (!track.current) continue;
        if (i == pose_.clips.size() || pose_.clips[i].first != track.current->clip ||
            pose_.clips[i].second != track.current->clock.cycle_time())
            return false;
        ++i;
    }
    // Catches a track that has gone: two remembered clips and one still playing leave i at 1.
    return i == pose_.clips.size();
}

// The reference stays the same object, but its contents are overwritten when a later call finds
// the pose out of date.
const std::vector<PartPose>& SkeletonAnimation::pose() const {
    if (pose_is_current()) return pose_.parts;
    pose_.skeleton = skeleton_;
    pose_.clips.clear();
    for (const auto& [index, track] : tracks_)
        if (track.current)
            pose_.clips.emplace_back(track.current->clip, track.current->clock.cycle_time());
    pose_.parts = skeleton_ ? skeleton_->pose(pose_.clips) : std::vector<PartPose>{};
    pose_.revision = next_pose_revision();
    return pose_.parts;
}

float SkeletonAnimation::reach() const {
    if (!skeleton_) return 0;
    playing_.clear();
    for (const auto& [index, track] : tracks_)
        if (track.current) playing_.push_back(track.current->clip);
    // Time is not part of the key, because the reach covers the clips at any time. It is worked
    // out again only when the skeleton or the set of playing clips changes.
    if (reach_memo_.skeleton != skeleton_ || reach_memo_.clips != playing_) {
        reach_memo_.skeleton = skeleton_;
        reach_memo_.clips = playing_;
        reach_memo_.reach = skeleton_->reach(playing_);
    }
    return reach_memo_.reach;
}

std::uint64_t SkeletonAnimation::pose_revision() const {
    // Brings the memo up to date first, so the number belongs to the present moment and not to the
    // last pose asked for.
    pose();
    return pose_.revision;
}

}  // namespace engine
