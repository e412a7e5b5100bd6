#pragma once

#include "engine/anim/FrameAnimator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A coin (or a piece of food) that the steered character collects by touching it: it flies
// into the character while its picture hops.
class CollectGold : public engine::Component {
  public:
    engine::Ref<engine::FrameAnimator> goldAnim;
    bool isFood = false;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace dinosea
