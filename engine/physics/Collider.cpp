/*
 * Registers colliders with `PhysicsWorld` and marks what has changed on them. Changes to the
 * parent, offset or kind only set dirty flags, and fixtures are not rebuilt within these calls.
 */
#include "engine/physics/Collider.h"

#include <box2d/b2_fixture.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_COMPONENT_NAMED(Collider, "Collider", Collider) {
    Collider::describe(t);
}

void Collider::describe(TypeBuilder<Collider>& t) {
    t.field("is_trigger", &Collider::is_trigger_);
    t.field("offset", &Collider::offset_);
    t.field("friction", &Collider::friction_);
    t.field("bounciness", &Collider::bounciness_);
    t.field("density", &Collider::density_);
}

// A zero serial means the collider is not registered, so there is nothing to remove.
Collider::~Collider() {
    if (serial_ == 0) return;
    if (Engine* e = Engine::current_or_null())
        if (auto* w = e->find_service<PhysicsWorld>()) w->remove_collider(*this, false);
}

void Collider::on_enable() {
    Engine::current().service<PhysicsWorld>().add_collider(*this);
}

void Collider::on_disable() {
    if (auto* w = Engine::current().find_service<PhysicsWorld>()) w->remove_collider(*this);
}

void Collider::on_parent_changed() {
    attach_dirty_ = true;
}

void Collider::set_trigger(bool trigger) {
    if (trigger == is_trigger_) return;
    // Overlaps must end before the flag flips, while the collider still counts as its old kind.
    if (serial_ != 0) Engine::current().service<PhysicsWorld>().end_overlaps(*this);
    is_trigger_ = trigger;
    shape_dirty_ = true;
}

void Collider::set_offset(Vec2 offset) {
    offset_ = offset;
    shape_dirty_ = true;
}

Body* Collider::attached_body() const {
    return body_;
}

// Tests the fixtures as last built, so a pending offset or size change is not seen yet; without
// fixtures the answer is false.
bool Collider::overlaps_point(Vec2 world_point) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint({world_point.x, world_point.y})) return true;
    return false;
}

}  // namespace engine
