#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

class ControllerShape;

// The story camera: follows `camerTarget` once per physics step with a critically damped spring,
// leading the steered character sideways and pulling back as it speeds up. It reads the one
// character `controller` names, through its ControllerShape; `sceneIndex` picks the way it
// looks ahead (the table in the .cpp). While that character is under camera control the camera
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
    // The character controller the camera reads, through its ControllerShape.
    engine::Ref<engine::Component> controller;
    int sceneIndex = 0;
    engine::Ref<engine::GameObject> followTrans;

    void on_start() override;
    void on_physics_step() override;

  private:
    // How a scene's camera looks ahead of its character.
    enum class LookAhead { none, byMirroring, byHeading };
    struct SceneKind {
        int sceneIndex;
        LookAhead lookAhead;
        bool readsCrocodile;  // the crocodile is read through its single live controller
    };
    static const SceneKind* KindOf(int sceneIndex);

    ControllerShape* SelectedController(const SceneKind& kind) const;
    void LeadByMirroring(float speed);
    void LeadByHeading(float speed, ControllerShape& jellyfish);
    engine::Vec3 ClampedTarget() const;
};

}  // namespace dinosea
