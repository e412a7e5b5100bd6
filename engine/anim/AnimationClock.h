#pragma once

#include <vector>

#include "engine/anim/AnimatedComponent.h"
#include "engine/core/Engine.h"

namespace engine {

// Moves every animated component in the frame's Animate phase, in creation order.
class AnimationClock : public Service {
  public:
    // After the tweens of the same phase, so an animation event sees this frame's tweened state.
    static constexpr int kPhaseOrder = 100;

    explicit AnimationClock(Engine& engine);

    void add(AnimatedComponent& component);

  private:
    void advance_all();

    std::vector<Ref<AnimatedComponent>> animated_;
};

}  // namespace engine
