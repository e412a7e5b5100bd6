#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A background fish swimming to and fro between two x bounds; the puffer kind puffs up when
// the steered character touches it and goes flat again once off screen. Taps click and shake.
class BgFishSwimming : public engine::Component {
  public:
    engine::Vec2 moveArea;
    float speed = 0;
    bool isFatFish = false;
    bool isLocalMove = false;
    engine::Ref<engine::SkeletonAnimation> fatSkelet;
    engine::Vec2 speedArea;
    bool isClick = false;

    void on_start() override;
    void on_physics_step() override;
    void on_trigger_enter(engine::Collider& other) override;

    void Puff();
};

}  // namespace dinosea
