#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

class ControllerShape;

// The story camera: follows `camerTarget` once per physics step with a critically damped spring,
// leading the steered character sideways and pulling back as it speeds up. Which character it
// reads is chosen by `sceneIndex`; while that character is under camera control the camera
// stands still and level scripts move it themselves.
class CameraFollowTarget : public engine::Component {
  public:
    engine::Ref<engine::GameObject> camerTarget;
    float offsetX = 0;
    float offsetZ = 0;
    float factorX = 0;
    float factorZ = 0;
    engine::Vec2 climpX;
    engine::Vec2 climpY;
    engine::Vec3 offset;
    engine::Vec3 smoothTarget;
    float smoothTime = 0.3f;
    engine::Vec3 velocity;
    float initZ = 0;
    // Character controllers, read through their ControllerShape.
    engine::Ref<engine::Component> dinState;
    engine::Ref<engine::Component> seaTurtleState;
    engine::Ref<engine::Component> dinLandState;
    engine::Ref<engine::Component> aclephState;
    engine::Ref<engine::Component> penguinState;
    engine::Ref<engine::Component> sharkState;
    int sceneIndex = 0;
    engine::Ref<engine::GameObject> followTrans;

    void on_start() override;
    void on_physics_step() override;

  private:
    ControllerShape* SelectedController() const;
    void LeadByMirroring(float speed);
    void LeadByHeading(float speed, ControllerShape& jellyfish);
    engine::Vec3 ClampedTarget() const;
};

}  // namespace dinosea
