/*
 * Creates the Box2D revolute joint and converts between the component's degrees and Box2D's
 * radians. The angle and its limits count from the pose the bodies have when make() runs, so
 * making the joint again starts a new zero.
 */
#include "engine/physics/HingeJoint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT_NAMED(HingeJoint, "HingeJoint", HingeJoint) {
    HingeJoint::describe(t);
}

void HingeJoint::describe(TypeBuilder<HingeJoint>& t) {
    t.base<Joint>();
    t.field("use_limits", &HingeJoint::use_limits_);
    t.field("lower_angle", &HingeJoint::lower_);
    t.field("upper_angle", &HingeJoint::upper_);
}

void HingeJoint::set_limits(float lower_degrees, float upper_degrees) {
    use_limits_ = true;
    // The arguments may come in either order: (30, -10) is stored as -10 to 30.
    lower_ = std::min(lower_degrees, upper_degrees);
    upper_ = std::max(lower_degrees, upper_degrees);
    remake();
}

float HingeJoint::angle() const {
    // The cast relies on make() creating only revolute joints; with no joint at present the angle
    // reads 0.
    auto* j = static_cast<b2RevoluteJoint*>(box2d_joint());
    return j ? j->GetJointAngle() * kRadToDeg : 0;
}

b2Joint* HingeJoint::make(b2World& world, b2Body* own, b2Body* other) const {
    b2RevoluteJointDef def;
    // The own body is Box2D's B, so the joint angle is its turn relative to the connected body.
    def.bodyA = other;
    def.bodyB = own;
    def.localAnchorA = {connected_anchor().x, connected_anchor().y};
    def.localAnchorB = {anchor().x, anchor().y};
    // With the own body at 50 degrees and the other at 20, a relative turn of 30 becomes angle 0.
    def.referenceAngle = own->GetAngle() - other->GetAngle();
    def.enableLimit = use_limits_;
    def.lowerAngle = lower_ * kDegToRad;
    def.upperAngle = upper_ * kDegToRad;
    def.collideConnected = collide_connected();
    return world.CreateJoint(&def);
}

}  // namespace engine
