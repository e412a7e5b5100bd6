/*
 * Keeps the physics settings of a game object and mirrors them into a Box2D body while there is
 * one. PhysicsWorld is asked to add the body when the component is enabled and simulated, and to
 * remove it otherwise; a null `b2_body_` means there is none. Setters store the value first and
 * pass it on if the body exists, and apply_settings pushes the stored settings in one go. Angles
 * are in degrees on this side and in radians in Box2D.
 */
#include "engine/physics/Body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_shape.h>

#include "engine/core/Engine.h"
#include "engine/core/FiniteValue.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixtureOwner.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_ENUM(BodyType, {"Dynamic", BodyType::dynamic}, {"Kinematic", BodyType::kinematic},
            {"Static", BodyType::fixed});
ENGINE_ENUM(Constraints, {"None", Constraints::none}, {"FreezeX", Constraints::freeze_x},
            {"FreezeY", Constraints::freeze_y}, {"FreezePosition", Constraints::freeze_position},
            {"FreezeRotation", Constraints::freeze_rotation},
            {"FreezeAll", Constraints::freeze_all});
ENGINE_COMPONENT_NAMED(Body, "Body", Body) {
    Body::describe(t);
}

// The fields are bound to the stored members, not to the setters, so a value written through them
// is not passed on to Box2D by that write.
void Body::describe(TypeBuilder<Body>& t) {
    t.field("body_type", &Body::type_);
    t.field("simulated", &Body::simulated_);
    t.field("use_auto_mass", &Body::auto_mass_);
    t.field("mass", &Body::mass_);
    t.field("linear_drag", &Body::linear_drag_);
    t.field("angular_drag", &Body::angular_drag_);
    t.field("gravity_scale", &Body::gravity_scale_);
    t.field("constraints", &Body::constraints_);
    t.field("velocity", &Body::velocity_);
    t.field("angular_velocity", &Body::angular_velocity_);
}

static b2BodyType to_box2d(BodyType t) {
    switch (t) {
        case BodyType::kinematic:
            return b2_kinematicBody;
        case BodyType::fixed:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

Body::~Body() {
    // Without a Box2D body there is nothing to remove. The engine or the world may already be gone
    // at this point, so both are looked up and tested.
    if (!b2_body_) return;
    if (Engine* e = Engine::current_or_null())
        if (auto* w = e->find_service<PhysicsWorld>()) w->remove_body(*this);
}

void Body::on_enable() {
    if (simulated_) Engine::current().service<PhysicsWorld>().add_body(*this);
}

// `simulated_` is left as it is, so that on_enable adds the body again.
void Body::on_disable() {
    if (!b2_body_) return;
    if (auto* w = Engine::current().find_service<PhysicsWorld>()) w->remove_body(*this);
}

void Body::set_simulated(bool simulated) {
    // An unchanged value returns early, so the body is not added or removed twice. For an inactive
    // object only the wish is stored, and on_enable acts on it.
    if (simulated == simulated_) return;
    simulated_ = simulated;
    if (!is_active_and_enabled()) return;
    auto& world = Engine::current().service<PhysicsWorld>();
    if (simulated)
        world.add_body(*this);
    else
        world.remove_body(*this);
}

// Pushes the stored settings into the Box2D body (after it is made or re-typed).
void Body::apply_settings() {
    if (!b2_body_) return;
    b2_body_->SetType(to_box2d(type_));
    b2_body_->SetLinearDamping(linear_drag_);
    b2_body_->SetAngularDamping(angular_drag_);
    b2_body_->SetGravityScale(box2d_gravity_scale());
    b2_body_->SetFixedRotation(has_flag(constraints_, Constraints::freeze_rotation));
    b2_body_->SetAwake(true);
    // Has to come last: a change of type or of fixed rotation makes Box2D work out the mass again
    // from the fixtures, which carry no density, and that would overwrite the mass set here.
    apply_mass();
}

// Gravity would only build up a speed that the frozen axes throw away, and a body with speed
// never rests. Frozen bodies sleep like any other: pairs at rest are still reported by the world.
float Body::box2d_gravity_scale() const {
    return has_flag(constraints_, Constraints::freeze_position) ? 0.0f : gravity_scale_;
}

namespace {

// The mass of a body's colliders at their densities, worked out as Box2D does from fixture
// densities. The fixtures themselves carry none (PhysicsWorld::rebuild), so that the mass Box2D
// works out again after every fixture removed costs it nothing.
b2MassData collider_mass(b2Body& body) {
    b2MassData total{0, {0, 0}, 0};
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
        const float density = collider_of(f)->density();
        // Written this way round so that a NaN density is skipped as well as zero and negative
        // ones.
        if (!(density > 0)) continue;
        b2MassData md;
        f->GetShape()->ComputeMass(&md, density);
        total.mass += md.mass;
        // Centres are summed weighted by mass and divided at the end: mass 1 at x = 0 and mass 3
        // at x = 4 give 12 / 4 = 3. ComputeMass gives inertia about the body's origin, so those
        // values simply add up.
        total.center += md.mass * md.center;
        total.I += md.I;
    }
    if (total.mass > 0) total.center *= 1 / total.mass;
    return total;
}

}  // namespace

void Body::apply_mass() {
    // Only dynamic bodies have a mass in Box2D. For the other types the setting waits until the
    // type changes.
    if (!b2_body_ || type_ != BodyType::dynamic) return;
    b2MassData md = collider_mass(*b2_body_);
    if (auto_mass_) {
        // Colliders of no area leave the body without mass, as Box2D itself would.
        if (md.mass > 0)
            b2_body_->SetMassData(&md);
        else
            b2_body_->ResetMassData();
        return;
    }
    // The inertia is moved from the origin to the centre of mass, scaled with the mass, and moved
    // back below. Colliders of mass 2 and inertia 5 centred at (1, 0) have 5 - 2 = 3 of their own;
    // a set mass of 6 makes that 9, and 9 + 6 = 15 goes to Box2D.
    float centre_sq = b2Dot(md.center, md.center);
    float own_inertia = md.I - md.mass * centre_sq;
    float ratio = md.mass > 0 ? mass_ / md.mass : 1.0f;
    // Without colliders of any area, a unit disc's inertia keeps the body turnable.
    float inertia = md.mass > 0 ? own_inertia * ratio : 0.125f * mass_;
    md.mass = mass_ > 0 ? mass_ : 1e-4f;
    md.I = inertia + md.mass * centre_sq;
    b2_body_->SetMassData(&md);
}

void Body::set_body_type(BodyType type) {
    type_ = type;
    if (!b2_body_) return;
    b2_body_->SetType(to_box2d(type));
    // Changing the type resets the mass in Box2D, so the settings are applied again.
    apply_settings();
}

// The stored mass answers only without a Box2D body. With one, Box2D's value is read, which is 0
// for static and kinematic bodies.
float Body::mass() const {
    if (!b2_body_) return mass_;
    // Colliders that changed since the last step count already.
    if (auto* w = Engine::current().find_service<PhysicsWorld>())
        w->apply_pending_mass(const_cast<Body&>(*this));
    return b2_body_->GetMass();
}

void Body::set_mass(float mass) {
    if (!finite_or_warn(mass, "mass")) return;
    mass_ = mass;
    // Setting a mass by hand ends the automatic one; otherwise apply_mass would go on using the
    // colliders' densities.
    auto_mass_ = false;
    apply_mass();
}

void Body::set_linear_drag(float drag) {
    if (!finite_or_warn(drag, "linear drag")) return;
    linear_drag_ = drag;
    if (b2_body_) b2_body_->SetLinearDamping(drag);
}

void Body::set_angular_drag(float drag) {
    if (!finite_or_warn(drag, "angular drag")) return;
    angular_drag_ = drag;
    if (b2_body_) b2_body_->SetAngularDamping(drag);
}

void Body::set_gravity_scale(float scale) {
    if (!finite_or_warn(scale, "gravity scale")) return;
    gravity_scale_ = scale;
    // Goes through box2d_gravity_scale, so a body with a frozen position keeps 0 in Box2D. The
    // stored scale takes effect once set_constraints lifts the freeze.
    if (b2_body_) b2_body_->SetGravityScale(box2d_gravity_scale());
}

// Box2D changes the speed as it steps, so its value is read while the body exists; `velocity_`
// answers otherwise.
Vec2 Body::velocity() const {
    if (!b2_body_) return velocity_;
    b2Vec2 v = b2_body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Body::set_velocity(Vec2 velocity) {
    if (!finite_or_warn(velocity, "velocity")) return;
    velocity_ = velocity;
    if (b2_body_) b2_body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Body::angular_velocity() const {
    return b2_body_ ? b2_body_->GetAngularVelocity() * kRadToDeg : angular_velocity_;
}

void Body::set_angular_velocity(float degrees_per_second) {
    if (!finite_or_warn(degrees_per_second, "angular velocity")) return;
    angular_velocity_ = degrees_per_second;
    if (b2_body_) b2_body_->SetAngularVelocity(degrees_per_second * kDegToRad);
}

void Body::set_constraints(Constraints constraints) {
    constraints_ = constraints;
    if (!b2_body_) return;
    // Fixed rotation is about to be set, so any spin left over is ended here.
    if (has_flag(constraints, Constraints::freeze_rotation)) b2_body_->SetAngularVelocity(0);
    b2Vec2 p = b2_body_->GetPosition();
    // The place to hold is the one the body has now, so it is recorded anew with each change of
    // constraints.
    frozen_position_ = {p.x, p.y};
    apply_settings();
}

bool Body::is_sleeping() const {
    return b2_body_ && !b2_body_->IsAwake();
}

void Body::sleep() {
    if (b2_body_) b2_body_->SetAwake(false);
}

// While the body exists, the place comes from Box2D and not from the transform.
Vec2 Body::position() const {
    if (!b2_body_) return transform().position().xy();
    b2Vec2 p = b2_body_->GetPosition();
    return {p.x, p.y};
}

float Body::rotation() const {
    // Box2D's angle keeps growing over full turns, so it is normalised.
    return b2_body_ ? normalize_degrees(b2_body_->GetAngle() * kRadToDeg) : transform().rotation();
}

// Includes the part that comes from spin, so points away from the centre of mass of a turning body
// move differently. Without a Box2D body the answer is zero, whatever velocity is stored.
Vec2 Body::point_velocity(Vec2 world_point) const {
    if (!b2_body_) return {};
    b2Vec2 v = b2_body_->GetLinearVelocityFromWorldPoint({world_point.x, world_point.y});
    return {v.x, v.y};
}

// A force acts over the next step, while an impulse changes the speed at once: (4, 0) on a mass of
// 2 adds 2 to x. Either wakes the body. Without a Box2D body the call is dropped, not kept for
// later.
void Body::add_force(Vec2 force, ForceMode mode) {
    if (!b2_body_ || !finite_or_warn(force, "force")) return;
    if (mode == ForceMode::impulse)
        b2_body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        b2_body_->ApplyForceToCenter({force.x, force.y}, true);
}

// Off the centre of mass this also turns the body: a force of (0, 1) applied 2 units to the right
// of it gives a torque of 2.
void Body::add_force_at(Vec2 force, Vec2 world_point, ForceMode mode) {
    if (!b2_body_ || !finite_or_warn(force, "force") || !finite_or_warn(world_point, "force point"))
        return;
    b2Vec2 f{force.x, force.y}, p{world_point.x, world_point.y};
    if (mode == ForceMode::impulse)
        b2_body_->ApplyLinearImpulse(f, p, true);
    else
        b2_body_->ApplyForce(f, p, true);
}

void Body::add_torque(float torque, ForceMode mode) {
    if (!b2_body_ || !finite_or_warn(torque, "torque")) return;
    // Torque is given on a degree basis, like the angular velocity, so 180 becomes about 3.14 for
    // Box2D.
    float t = torque * kDegToRad;
    if (mode == ForceMode::impulse)
        b2_body_->ApplyAngularImpulse(t, true);
    else
        b2_body_->ApplyTorque(t, true);
}

// Only notes the target; nothing moves here. A second call before the target is used replaces the
// first.
void Body::move_position(Vec2 position) {
    if (!finite_or_warn(position, "move target")) return;
    move_target_ = position;
    move_pending_ = true;
}

}  // namespace engine
