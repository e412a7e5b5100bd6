/*
 * Picks the scene's controller, turns its signed speed into a sideways lead and a depth change,
 * and eases the camera toward the limited aim point. Each physics step stops early under camera
 * control; otherwise it sets the offsets, caps them, builds the target and smooths each axis. The
 * offsets and `velocity` are fields, so what one step leaves unset carries into the next.
 * `on_start` must have recorded the depth first, since the target is measured from it.
 */
#include "framework/behaviours/CameraFollowTarget.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/behaviours/ControllerShape.h"

namespace dinosea {

namespace {

constexpr float kMaxLead = 8;
constexpr float kMaxPullBack = 2;

}  // namespace

void CameraFollowTarget::on_start() {
    initZ = transform().position().z;
}

ControllerShape* CameraFollowTarget::SelectedController() const {
    switch (sceneIndex) {
        case 11:
            return ControllerShape::Of(dinState.get());
        case 12:
            return ControllerShape::Of(seaTurtleState.get());
        case 21:
            return ControllerShape::Of(dinLandState.get());
        case 22:
            return ControllerShape::Of(aclephState.get());
        case 32:
            return ControllerShape::Of(penguinState.get());
        case 42:
            return ControllerShape::Of(sharkState.get());
        case 52:
            return ControllerShape::Crocodile();
        default:
            return nullptr;
    }
}

// The character faces left when mirrored, and the camera leads on that side.
void CameraFollowTarget::LeadByMirroring(float speed) {
    // The absolute value covers the product, so the sign of `factorX` is irrelevant, while
    // `factorZ` keeps its sign. Speed -3 with factors 2 and 0.5 gives a lead of 6 and a depth
    // offset of 1.5.
    offsetX = std::fabs(speed * factorX);
    offsetZ = std::fabs(speed) * factorZ;
    if (!followTrans) return;
    engine::Vec3 scale = followTrans->transform().local_scale();
    // One test for both axes flips the lead once, even if both scales are negative.
    if (scale.y < 0 || scale.x < 0) offsetX = -offsetX;
}

// The jellyfish turns instead of mirroring: its heading picks the side, and a negative speed
// brings the camera closer.
void CameraFollowTarget::LeadByHeading(float speed, ControllerShape& jellyfish) {
    offsetX = std::fabs(speed * factorX);
    offsetZ = speed * factorZ;
    engine::GameObject* body = jellyfish.controlled_object();
    // Without a body the angle counts as 0, which leads to the positive side; 180 leads to the
    // negative one.
    float angle = body ? body->transform().rotation() : 0;
    if (angle > 91 && angle < 269) offsetX = -offsetX;
}

engine::Vec3 CameraFollowTarget::ClampedTarget() const {
    engine::Vec3 aim = camerTarget ? camerTarget->transform().position() : transform().position();
    // Depth is taken from the recorded start depth, not the current one, so the pull-back does not
    // add up over steps: -10 with offset 2 gives -12.
    engine::Vec3 target{aim.x + offsetX, aim.y, initZ - offsetZ};
    // A zero pair switches the horizontal limit off. The vertical limit has no such switch, so a
    // zero `climpY` holds y at 0.
    if (climpX.x != 0 || climpX.y != 0) target.x = engine::clamp(target.x, climpX.x, climpX.y);
    target.y = engine::clamp(target.y, climpY.x, climpY.y);
    return target;
}

void CameraFollowTarget::on_physics_step() {
    ControllerShape* controller = SelectedController();
    if (controller && controller->under_camera_control()) return;
    // Scene 21 uses its controller only for the check above; there, and when no controller is
    // found, the offsets keep their present values.
    if (controller && sceneIndex == 22) {
        LeadByHeading(controller->temp_speed(), *controller);
    } else if (controller && sceneIndex != 21) {
        LeadByMirroring(controller->temp_speed());
    }
    offsetX = engine::clamp(offsetX, -kMaxLead, kMaxLead);
    offsetZ = engine::clamp(offsetZ, -kMaxPullBack, kMaxPullBack);
    smoothTarget = ClampedTarget();
    float dt = engine::Time::fixed_delta();
    engine::Vec3 p = transform().position();
    p.x = engine::smooth_damp(p.x, smoothTarget.x, velocity.x, smoothTime, dt);
    p.y = engine::smooth_damp(p.y, smoothTarget.y, velocity.y, smoothTime, dt);
    p.z = engine::smooth_damp(p.z, smoothTarget.z, velocity.z, smoothTime, dt);
    transform().set_position(p);
}

ENGINE_COMPONENT(CameraFollowTarget) {
    t.field("camerTarget", &CameraFollowTarget::camerTarget);
    t.field("offsetX", &CameraFollowTarget::offsetX);
    t.field("offsetZ", &CameraFollowTarget::offsetZ);
    t.field("factorX", &CameraFollowTarget::factorX);
    t.field("factorZ", &CameraFollowTarget::factorZ);
    t.field("climpX", &CameraFollowTarget::climpX);
    t.field("climpY", &CameraFollowTarget::climpY);
    t.field("offset", &CameraFollowTarget::offset);
    t.field("smoothTarget", &CameraFollowTarget::smoothTarget);
    t.field("smoothTime", &CameraFollowTarget::smoothTime);
    t.field("velocity", &CameraFollowTarget::velocity);
    t.field("initZ", &CameraFollowTarget::initZ);
    t.field("dinState", &CameraFollowTarget::dinState);
    t.field("seaTurtleState", &CameraFollowTarget::seaTurtleState);
    t.field("dinLandState", &CameraFollowTarget::dinLandState);
    t.field("aclephState", &CameraFollowTarget::aclephState);
    t.field("penguinState", &CameraFollowTarget::penguinState);
    t.field("sharkState", &CameraFollowTarget::sharkState);
    t.field("sceneIndex", &CameraFollowTarget::sceneIndex);
    t.field("followTrans", &CameraFollowTarget::followTrans);
}

}  // namespace dinosea
