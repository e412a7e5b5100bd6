/*
 * Moves animated components through one Animate hook; entries whose component is gone are dropped
 * first, then the rest advance in order.
 */
#include "engine/anim/AnimationClock.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace engine {

AnimationClock::AnimationClock(Engine& engine) {
    engine.add_phase_hook(Phase::Animate, kPhaseOrder, [this] { advance_all(); });
}

void AnimationClock::add(AnimatedComponent& component) {
    animated_.emplace_back(&component);
}

void AnimationClock::advance_all() {
    std::erase_if(animated_, [](const Ref<AnimatedComponent>& r) { return !r; });
    float dt = Time::delta();
    // Listeners may create animated components; those wait for the next frame.
    std::size_t count = animated_.size();
    // Indexing survives an advance that adds a component and so reallocates the list.
    for (std::size_t i = 0; i < count; ++i) {
        AnimatedComponent* c = animated_[i].get();
        if (c && c->is_active_and_enabled()) c->advance(dt);
    }
}

}  // namespace engine
