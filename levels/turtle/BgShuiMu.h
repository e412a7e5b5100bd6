#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

// A jellyfish in the background: it drifts from one random spot of the bay to the next, or, in
// its steering kind, swims head first towards a fixed point for the whole scene.
class BgShuiMu : public engine::Component {
  public:
    static constexpr engine::Vec2 kDriftX{70, 95};
    static constexpr engine::Vec2 kDriftY{-13, 5.9f};

    bool isRote = false;
    engine::Ref<engine::GameObject> rotePos;
    engine::Vec2 moveTarget;
    float moveSpeed = 0;
    float time = 0;
    float angleZ = 0;

    void on_start() override;
    void on_physics_step() override;

    engine::Routine IdleAnim();
};

}  // namespace dinosea
