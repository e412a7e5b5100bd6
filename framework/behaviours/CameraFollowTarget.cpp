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

// The scene index's tens digit is the level (1 sea turtle, 2 jellyfish, 3 penguin, 4 shark,
// 5 crocodile), its units digit 1 for a dinosaur part and 2 for a creature part. Any other
// index reads no character: a plain follow with the offsets as they stand.
const CameraFollowTarget::SceneKind* CameraFollowTarget::KindOf(int sceneIndex) {
    static constexpr SceneKind kinds[] = {
        {11, LookAhead::byMirroring, false},  // the hero in the water
        {12, LookAhead::byMirroring, false},  // sea turtle
        {21, LookAhead::none, false},         // land hero: the offsets keep their values
        {22, LookAhead::byHeading, false},    // jellyfish, which turns instead of mirroring
        {32, LookAhead::byMirroring, false},  // penguin
        {42, LookAhead::byMirroring, false},  // shark
        {52, LookAhead::byMirroring, true},   // crocodile
    };
    for (const SceneKind& kind : kinds)
        if (kind.sceneIndex == sceneIndex) return &kind;
    return nullptr;
}

ControllerShape* CameraFollowTarget::SelectedController(const SceneKind& kind) const {
    return kind.readsCrocodile ? ControllerShape::Crocodile()
                               : ControllerShape::Of(controller.get());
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
    const SceneKind* kind = KindOf(sceneIndex);
    ControllerShape* character = kind ? SelectedController(*kind) : nullptr;
    if (character && character->under_camera_control()) return;
    if (character && kind->lookAhead == LookAhead::byHeading) {
        LeadByHeading(character->temp_speed(), *character);
    } else if (character && kind->lookAhead == LookAhead::byMirroring) {
        LeadByMirroring(character->temp_speed());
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
    t.field("initZ", &CameraFollowTarget::initZ).set_at_start();
    t.field("controller", &CameraFollowTarget::controller);
    t.field("sceneIndex", &CameraFollowTarget::sceneIndex);
    t.field("followTrans", &CameraFollowTarget::followTrans);
}

}  // namespace dinosea
