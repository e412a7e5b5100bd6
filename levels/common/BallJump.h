#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Body.h"

namespace dinosea {

// A ball that hops now and then and is kicked by the swimmer that touches it, the way the
// swimmer's picture is turned; a kick locks further kicks for a second.
class BallJump : public engine::Component {
  public:
    engine::Vec2 forceJump;
    engine::Ref<engine::Body> ballRigi;
    bool isEnter = false;
    std::string audioName = "1_ball_crash";

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

    void AddForce();
};

}  // namespace dinosea
