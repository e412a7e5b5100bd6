/*
 * Ties a joint component to the physics world: enabling registers it, and disabling or destroying
 * it takes it out. The setters store a value and discard the current Box2D joint, because its
 * definition was filled from the old settings.
 */
#include "engine/physics/Joint.h"

#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_COMPONENT_NAMED(Joint, "Joint", Joint) {
    Joint::describe(t);
}

void Joint::describe(TypeBuilder<Joint>& t) {
    t.field("connected_body", &Joint::connected_);
    t.field("anchor", &Joint::anchor_);
    t.field("connected_anchor", &Joint::connected_anchor_);
    t.field("break_force", &Joint::break_force_);
    t.field("collide_connected", &Joint::collide_connected_);
}

Joint::~Joint() {
    if (!registered_) return;
    // During teardown the engine or its physics service may already be gone, so both are looked up
    // in forms that can come back null.
    if (Engine* e = Engine::current_or_null())
        if (auto* w = e->find_service<PhysicsWorld>()) w->remove_joint(*this);
}

void Joint::on_enable() {
    Engine::current().service<PhysicsWorld>().add_joint(*this);
}

void Joint::on_disable() {
    if (auto* w = Engine::current().find_service<PhysicsWorld>()) w->remove_joint(*this);
}

void Joint::remake() {
    if (!joint_) return;
    Engine::current().service<PhysicsWorld>().box2d().DestroyJoint(joint_);
    // Clearing the pointer makes a second setter call return early instead of destroying the same
    // joint twice.
    joint_ = nullptr;
}

void Joint::set_connected_body(Body* body) {
    connected_ = body;
    remake();
}

void Joint::set_anchor(Vec2 anchor) {
    anchor_ = anchor;
    remake();
}

void Joint::set_connected_anchor(Vec2 anchor) {
    connected_anchor_ = anchor;
    remake();
}

}  // namespace engine
