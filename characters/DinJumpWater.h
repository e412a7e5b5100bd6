#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

class DinSwimming;
class CameraFollowTarget;

// A trigger at the water's edge: the walking hero takes a run-up, leaps, dives and ends floating
// in the water under the child's control. It fires once.
class DinJumpWater : public engine::Component {
  public:
    engine::Ref<DinSwimming> dinState;
    engine::Vec2 force;
    float jumpTime = 0.8f;
    engine::Ref<engine::GameObject> footColl;
    engine::Ref<CameraFollowTarget> cam;
    // The camera's left bound once the hero is in the water (with `footColl` set): the sea
    // reaches further left than the shore the hero walked in on.
    float camLeftLimit = -10;

    void on_start() override;
    engine::Routine DinJump();
};

}  // namespace dinosea
