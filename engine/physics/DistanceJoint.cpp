/*
 * Creates the Box2D distance joint as either a rigid rod or a spring. The settings are read only
 * inside make(), so a changed value reaches Box2D with the next joint made.
 */
#include "engine/physics/DistanceJoint.h"

#include <box2d/b2_body.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_world.h>

#include <cfloat>

#include "engine/core/TypeRegistry.h"

namespace engine {

ENGINE_COMPONENT_NAMED(DistanceJoint, "DistanceJoint", DistanceJoint) {
    DistanceJoint::describe(t);
}

void DistanceJoint::describe(TypeBuilder<DistanceJoint>& t) {
    t.base<Joint>();
    t.field("distance", &DistanceJoint::distance_);
    t.field("frequency", &DistanceJoint::frequency_);
    t.field("damping_ratio", &DistanceJoint::damping_ratio_);
}

b2Joint* DistanceJoint::make(b2World& world, b2Body* own, b2Body* other) const {
    b2DistanceJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = {anchor().x, anchor().y};
    def.localAnchorB = {connected_anchor().x, connected_anchor().y};
    b2Vec2 a = own->GetWorldPoint(def.localAnchorA), b = other->GetWorldPoint(def.localAnchorB);
    // Zero is a real length; only a negative value measures the current gap, so world anchors at
    // (0, 0) and (3, 4) give 5.
    def.length = distance_ >= 0 ? distance_ : b2Distance(a, b);
    def.minLength = def.length;
    def.maxLength = def.length;
    if (frequency_ > 0) {
        b2LinearStiffness(def.stiffness, def.damping, frequency_, damping_ratio_, own, other);
        // Equal limits would hold the length rigid, so a spring opens them and lets the stiffness
        // pull back towards def.length.
        def.minLength = 0;
        def.maxLength = FLT_MAX;
    }
    def.collideConnected = collide_connected();
    return world.CreateJoint(&def);
}

}  // namespace engine
