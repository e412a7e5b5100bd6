#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_joint.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixtureOwner.h"
#include "engine/physics/Joint.h"
#include "engine/physics/ShapeList.h"

namespace engine {

namespace {

constexpr Vec2 kDefaultGravity{0, -9.81f};
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Below this world scale on either axis a collider has no shape.
constexpr float kMinScale = 1e-4f;

bool near(const Affine2& x, const Affine2& y) {
    const float eps = 1e-4f;
    return std::fabs(x.a - y.a) < eps && std::fabs(x.b - y.b) < eps && std::fabs(x.c - y.c) < eps &&
           std::fabs(x.d - y.d) < eps && std::fabs(x.tx - y.tx) < eps &&
           std::fabs(x.ty - y.ty) < eps;
}

// A body's pose into its object's transform; most bodies have no parent, and for them the
// local values are the world ones, which spares the parent lookups.
void write_pose(Transform& t, b2Vec2 p, float degrees) {
    if (t.game_object().parent()) {
        t.set_position({p.x, p.y, t.position().z});
        t.set_rotation(degrees);
        return;
    }
    t.set_local_position({p.x, p.y, t.local_position().z});
    t.set_local_rotation(degrees);
}

}  // namespace

// Box2D callbacks: layer filtering (32 layers, wider than Box2D's own 16 bits), joints that
// die with a body, and impact speeds.
struct PhysicsWorld::Listeners : b2ContactFilter, b2DestructionListener, b2ContactListener {
    explicit Listeners(PhysicsWorld& w) : world(w) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return world.layers_.collide(collider_of(a)->game_object().layer(),
                                     collider_of(b)->game_object().layer());
    }
    void SayGoodbye(b2Joint* joint) override {
        if (auto* j = reinterpret_cast<Joint*>(joint->GetUserData().pointer)) j->joint_ = nullptr;
    }
    void SayGoodbye(b2Fixture*) override {}
    // Called inside the step, before the solver: only notes the impact speed.
    void BeginContact(b2Contact* contact) override {
        if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
        b2WorldManifold m;
        contact->GetWorldManifold(&m);
        b2Vec2 at = contact->GetManifold()->pointCount > 0
                        ? m.points[0]
                        : contact->GetFixtureA()->GetBody()->GetPosition();
        b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
        b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at);
        world.overlaps_.note_impact(contact, {vb.x - va.x, vb.y - va.y});
    }
    PhysicsWorld& world;
};

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      listeners_(std::make_unique<Listeners>(*this)),
      world_(std::make_unique<b2World>(b2Vec2{kDefaultGravity.x, kDefaultGravity.y})) {
    world_->SetContactFilter(listeners_.get());
    world_->SetDestructionListener(listeners_.get());
    world_->SetContactListener(listeners_.get());
    b2BodyDef ground;
    ground_ = world_->CreateBody(&ground);
    engine.add_phase_hook(Phase::PhysicsWorld, 0, [this] { step(Time::kFixedStep); });
    // The world may be made after its scene loaded (on the first body), so read that one now.
    apply_settings(engine.scenes().active().settings());
    loaded_token_ = engine.scenes().on_loaded(
        [this](Scene& scene, LoadSceneMode) { apply_settings(scene.settings()); });
}

PhysicsWorld::~PhysicsWorld() {
    engine_.scenes().off_loaded(loaded_token_);
    // Components that outlive the world must not reach into it.
    for (Collider* c : colliders_) {
        c->serial_ = 0;
        c->fixtures_.clear();
        c->b2_body_ = c->own_static_ = nullptr;
    }
    for (Body* b : bodies_) b->b2_body_ = nullptr;
    for (Joint* j : joints_) {
        j->joint_ = nullptr;
        j->registered_ = false;
    }
}

Vec2 PhysicsWorld::gravity() const {
    b2Vec2 g = world_->GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::set_gravity(Vec2 gravity) {
    world_->SetGravity({gravity.x, gravity.y});
}

void PhysicsWorld::apply_settings(const nlohmann::json& settings) {
    set_gravity(kDefaultGravity);
    layers_ = LayerMatrix();
    if (!settings.is_object()) return;
    if (auto g = settings.find("gravity"); g != settings.end()) {
        if (g->is_array() && g->size() == 2 && (*g)[0].is_number() && (*g)[1].is_number())
            set_gravity({(*g)[0].get<float>(), (*g)[1].get<float>()});
        else
            Log::error("Physics settings: \"gravity\" must be [x, y]; using (0, -9.81)");
    }
    if (auto m = settings.find("layer_collisions"); m != settings.end() && !layers_.read(*m))
        Log::error(
            "Physics settings: \"layer_collisions\" must map layers 0-31 to lists of "
            "layers; every layer collides");
    for (Collider* c : colliders_)
        for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// --- bodies, colliders and joints joining and leaving ---

void PhysicsWorld::add_body(Body& body) {
    if (body.b2_body_) return;
    Transform& t = body.transform();
    Vec3 p = t.position();
    b2BodyDef def;
    def.position = {p.x, p.y};
    def.angle = t.rotation() * kDegToRad;
    def.linearVelocity = {body.velocity_.x, body.velocity_.y};
    def.angularVelocity = body.angular_velocity_ * kDegToRad;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&body);
    body.b2_body_ = world_->CreateBody(&def);
    body.written_version_ = t.version();
    body.frozen_position_ = p.xy();
    body.apply_settings();
    bodies_.push_back(&body);
    reattach_all_ = true;
}

void PhysicsWorld::remove_body(Body& body) {
    if (!body.b2_body_) return;
    body.velocity_ = body.velocity();
    body.angular_velocity_ = body.angular_velocity();
    std::vector<Ref<Collider>> affected;
    for (Collider* c : colliders_) {
        if (c->b2_body_ != body.b2_body_) continue;
        // The body takes its fixtures with it, without working its mass out after each.
        c->fixtures_.clear();
        detach(*c);
        c->body_ = nullptr;
        affected.emplace_back(c);
    }
    world_->DestroyBody(body.b2_body_);
    body.b2_body_ = nullptr;
    mass_pending_.erase(&body);
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &body), bodies_.end());
    reattach_all_ = true;
    for (auto& r : affected)
        if (Collider* c = r.get()) overlaps_.end_all_of(*c, !engine_.quitting());
}

void PhysicsWorld::add_collider(Collider& c) {
    if (c.serial_ != 0) return;
    c.serial_ = next_serial_++;
    c.attach_dirty_ = true;
    c.shape_dirty_ = true;
    colliders_.push_back(&c);
}

void PhysicsWorld::remove_collider(Collider& c, bool tell) {
    if (c.serial_ == 0) return;
    tell = tell && !engine_.quitting();  // nothing is told while the run shuts down
    detach(c);
    c.body_ = nullptr;
    c.serial_ = 0;
    colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
    overlaps_.end_all_of(c, tell);
}

void PhysicsWorld::end_overlaps(Collider& c) {
    overlaps_.end_all_of(c);
}

void PhysicsWorld::add_joint(Joint& joint) {
    if (joint.registered_) return;
    joint.registered_ = true;
    joints_.push_back(&joint);
}

void PhysicsWorld::remove_joint(Joint& joint) {
    if (!joint.registered_) return;
    if (joint.joint_) world_->DestroyJoint(joint.joint_);
    joint.joint_ = nullptr;
    joint.registered_ = false;
    joints_.erase(std::remove(joints_.begin(), joints_.end(), &joint), joints_.end());
}

// --- keeping Box2D in step with the objects ---

void PhysicsWorld::attach(Collider& c) {
    c.attach_dirty_ = false;
    Body* body = c.game_object().get_component_in_parent<Body>();
    b2Body* target = body ? body->b2_body_ : c.own_static_;
    if (c.b2_body_ && c.b2_body_ == target && c.body_ == body) return;
    detach(c);
    c.body_ = body;
    if (body) {
        // A disabled or unsimulated body keeps its colliders out of the world.
        c.b2_body_ = body->b2_body_;
    } else {
        b2BodyDef def;
        c.own_static_ = c.b2_body_ = world_->CreateBody(&def);
        c.seen_version_ = ~0ull;
    }
    c.shape_dirty_ = true;
}

void PhysicsWorld::detach(Collider& c) {
    destroy_fixtures(c);
    if (c.own_static_) world_->DestroyBody(c.own_static_);
    c.own_static_ = nullptr;
    c.b2_body_ = nullptr;
}

void PhysicsWorld::destroy_fixtures(Collider& c) {
    // Box2D works the mass out again after every removal, at no cost since no fixture carries
    // density; the newest sits first in the body's list, so each one leaves at once.
    for (auto f = c.fixtures_.rbegin(); f != c.fixtures_.rend(); ++f)
        c.b2_body_->DestroyFixture(*f);
    if (!c.fixtures_.empty() && c.body_) mass_pending_.insert(c.body_);
    c.fixtures_.clear();
    ++c.shape_generation_;
}

void PhysicsWorld::apply_masses() {
    for (Body* b : mass_pending_) b->apply_mass();
    mass_pending_.clear();
}

void PhysicsWorld::apply_pending_mass(Body& body) {
    if (mass_pending_.erase(&body)) body.apply_mass();
}

// The map from the collider's local space into its body's frame. The body's pose comes from
// its object's transform, which matches the Box2D pose after teleports and write-backs, so the
// two rotations cancel exactly and a moving body never looks rescaled.
static Affine2 shape_to_body(Collider& c) {
    Transform& t = c.transform();
    GameObject& anchor = c.attached_body() ? c.attached_body()->game_object() : c.game_object();
    if (&anchor == &c.game_object()) {
        Vec3 s = t.lossy_scale();
        Affine2 scale;
        scale.a = s.x;
        scale.d = s.y;
        return scale;
    }
    Transform& at = anchor.transform();
    return Affine2::trs(at.position(), at.rotation(), {1, 1, 1}).inverse() * t.local_to_world();
}

// True when the collider's object carries the body and the body's own write-back is the only
// change since the collider last looked: its shape cannot have changed.
bool PhysicsWorld::only_pose_written_back(const Collider& c, std::uint64_t version) {
    const Body* b = c.attached_body();
    return b && &b->game_object() == &c.game_object() && version == b->written_version_ &&
           c.seen_version_ == b->rewritten_from_;
}

void PhysicsWorld::update_pose(Collider& c) {
    Transform& t = c.transform();
    std::uint64_t version = t.version();
    if (only_pose_written_back(c, version)) c.seen_version_ = version;
    if (version != c.seen_version_ || c.shape_dirty_) {
        if (c.own_static_) {
            Vec3 p = t.position();
            c.own_static_->SetTransform({p.x, p.y}, t.rotation() * kDegToRad);
        }
        Affine2 to_body = shape_to_body(c);
        if (c.shape_dirty_ || !near(to_body, c.built_to_body_)) rebuild(c, to_body);
        c.seen_version_ = version;
    }
    int layer = c.game_object().layer();
    if (layer != c.seen_layer_) {
        c.seen_layer_ = layer;
        for (b2Fixture* f : c.fixtures_) f->Refilter();
    }
}

void PhysicsWorld::rebuild(Collider& c, const Affine2& to_body) {
    destroy_fixtures(c);
    c.built_to_body_ = to_body;
    c.shape_dirty_ = false;
    float sx = std::hypot(to_body.a, to_body.c), sy = std::hypot(to_body.b, to_body.d);
    if (sx < kMinScale || sy < kMinScale) return;
    ShapeList shapes;
    c.make_shapes(to_body, shapes);
    b2FixtureDef def;
    // Made without density, which Box2D would answer with a new mass for every fixture made or
    // removed: the body's mass comes from its colliders' densities, worked out once after all
    // of them changed (apply_masses, Body::apply_mass).
    def.density = 0;
    def.friction = c.friction_;
    def.restitution = c.bounciness_;
    def.isSensor = c.is_trigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
    auto add = [&](const b2Shape& shape) {
        def.shape = &shape;
        c.fixtures_.push_back(c.b2_body_->CreateFixture(&def));
    };
    for (const auto& s : shapes.polygons) add(s);
    for (const auto& s : shapes.circles) add(s);
    for (const auto& s : shapes.edges) add(s);
    if (c.body_) mass_pending_.insert(c.body_);
}

void PhysicsWorld::sync_before_step() {
    if (reattach_all_) {
        reattach_all_ = false;
        for (Collider* c : colliders_) c->attach_dirty_ = true;
    }
    for (Body* b : bodies_) {
        b2Body* bb = b->b2_body_;
        Transform& t = b->transform();
        if (t.version() != b->written_version_) {
            // Written by a script or a tween since the last step: teleport, keeping velocity.
            Vec3 p = t.position();
            bb->SetTransform({p.x, p.y}, t.rotation() * kDegToRad);
            bb->SetAwake(true);
            b->frozen_position_ = p.xy();
            b->written_version_ = t.version();
            b->rewritten_from_ = ~0ull;  // moved (maybe rescaled) by someone else
        }
        if (b->move_pending_) {
            b2Vec2 p = bb->GetPosition();
            bb->SetLinearVelocity({(b->move_target_.x - p.x) / Time::kFixedStep,
                                   (b->move_target_.y - p.y) / Time::kFixedStep});
        }
        if (b->constraints_ != Constraints::none && b->type_ == BodyType::dynamic) {
            b2Vec2 v = bb->GetLinearVelocity();
            if (has_flag(b->constraints_, Constraints::freeze_x)) v.x = 0;
            if (has_flag(b->constraints_, Constraints::freeze_y)) v.y = 0;
            bb->SetLinearVelocity(v);
            // Zeroing wakes nothing: a body frozen in place may rest, and skip the solver.
            if (has_flag(b->constraints_, Constraints::freeze_rotation)) bb->SetAngularVelocity(0);
        }
    }
    for (Collider* c : colliders_) {
        if (c->attach_dirty_) attach(*c);
        if (c->b2_body_) update_pose(*c);
    }
    apply_masses();
    for (Joint* j : joints_) {
        if (j->joint_ || j->broken_) continue;
        Body* own = j->game_object().get_component<Body>();
        Body* other = j->connected_.get();
        b2Body* a = own ? own->b2_body_ : nullptr;
        // A connected body that is gone leaves the joint loose, never pinned to the world.
        b2Body* b = other ? other->b2_body_ : (j->connected_.expired() ? nullptr : ground_);
        if (!a || !b || a == b) continue;
        j->joint_ = j->make(*world_, a, b);
        j->joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(j);
    }
}

void PhysicsWorld::sync_after_step() {
    for (Body* b : bodies_) {
        b2Body* bb = b->b2_body_;
        if (b->move_pending_) {
            b->move_pending_ = false;
            bb->SetLinearVelocity({0, 0});
        }
        if (b->type_ == BodyType::fixed) continue;
        if (b->type_ == BodyType::dynamic && (has_flag(b->constraints_, Constraints::freeze_x) ||
                                              has_flag(b->constraints_, Constraints::freeze_y))) {
            // Frozen axes hold their pose: the body stays dynamic so it still touches things.
            b2Vec2 p = bb->GetPosition(), v = bb->GetLinearVelocity();
            if (has_flag(b->constraints_, Constraints::freeze_x))
                p.x = b->frozen_position_.x, v.x = 0;
            if (has_flag(b->constraints_, Constraints::freeze_y))
                p.y = b->frozen_position_.y, v.y = 0;
            // Put back only when moved: a teleport asks Box2D to search for new contacts.
            if (p != bb->GetPosition()) bb->SetTransform(p, bb->GetAngle());
            bb->SetLinearVelocity(v);
        }
        if (!bb->IsAwake()) continue;
        Transform& t = b->transform();
        // A kinematic body whose parent has just been moved follows the parent (teleported
        // at the next step) instead of pulling itself back to its old place.
        if (b->type_ == BodyType::kinematic && t.version() != b->written_version_) continue;
        std::uint64_t before = t.version();
        write_pose(t, bb->GetPosition(), bb->GetAngle() * kRadToDeg);
        b->rewritten_from_ = before == b->written_version_ ? before : ~0ull;
        b->written_version_ = t.version();
    }
}

void PhysicsWorld::check_joints() {
    std::vector<Ref<Joint>> broken;
    for (Joint* j : joints_) {
        if (!j->joint_) continue;
        j->last_force_ = j->joint_->GetReactionForce(1.0f / Time::kFixedStep).Length();
        if (j->last_force_ <= j->break_force_) continue;
        world_->DestroyJoint(j->joint_);
        j->joint_ = nullptr;
        j->broken_ = true;
        broken.emplace_back(j);
    }
    for (auto& r : broken) {
        Joint* j = r.get();
        if (!j) continue;
        auto handlers = j->break_handlers_;
        float force = j->last_force_;
        for (auto& h : handlers)
            if (r) h(*r, force);
        if (r) GameObject::destroy(r.get());
    }
}

// --- notifications ---

namespace {
struct FixtureQuery : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};
}  // namespace

// Box2D only pairs shapes when one body is dynamic. Trigger pairs without one (a kinematic or
// static body against a zone, say) are found here, from the side that has a Body.
void PhysicsWorld::collect_still_overlaps(Collider& source) {
    static FixtureQuery query;  // reused: this runs for every such collider every step
    for (b2Fixture* fs : source.fixtures_) {
        query.found.clear();
        const b2AABB& box = fs->GetAABB(0);
        world_->QueryAABB(&query, box);
        for (b2Fixture* f : query.found) {
            Collider* other = collider_of(f);
            if (other == &source || f->GetBody() == fs->GetBody()) continue;
            if (!source.is_trigger_ && !other->is_trigger_) continue;
            if (f->GetBody()->GetType() == b2_dynamicBody) continue;  // Box2D reports it
            // Both sides with a body look: the one that joined first keeps the pair.
            if (other->body_ && other->serial_ < source.serial_) continue;
            if (!b2TestOverlap(box, f->GetAABB(0))) continue;
            if (!layers_.collide(source.game_object().layer(), other->game_object().layer()))
                continue;
            if (overlaps_.marked(source, *other)) continue;
            if (b2TestOverlap(fs->GetShape(), 0, f->GetShape(), 0, fs->GetBody()->GetTransform(),
                              f->GetBody()->GetTransform()))
                overlaps_.mark(source, *other, true, nullptr);
        }
    }
}

namespace {
bool simulated_this_step(const b2Body& b) {
    return b.IsAwake() && b.GetType() != b2_staticBody;
}

}  // namespace

void PhysicsWorld::collect_overlaps() {
    overlaps_.begin_step();
    for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        bool trigger = fa->IsSensor() || fb->IsSensor();
        bool resting =
            trigger && !simulated_this_step(*fa->GetBody()) && !simulated_this_step(*fb->GetBody());
        // Box2D leaves a contact alone while neither body moves, so a zone switched on, made
        // or moved onto a body at rest would never touch it, and one moved away would touch it
        // for ever. Such trigger pairs are tested here instead.
        if (resting ? !resting_pairs_.touches(*c) : !c->IsTouching() || !c->IsEnabled()) continue;
        overlaps_.mark(*collider_of(fa), *collider_of(fb), trigger, trigger ? nullptr : c);
    }
    resting_pairs_.end_step();
    for (Collider* c : colliders_)
        if (c->body_ && c->in_world() && c->b2_body_->GetType() != b2_dynamicBody)
            collect_still_overlaps(*c);
}

void PhysicsWorld::step(float dt) {
    sync_before_step();
    world_->Step(dt, kVelocityIterations, kPositionIterations);
    sync_after_step();
    check_joints();
    // Contacts are read before any handler runs; handlers may then change the world freely.
    collect_overlaps();
    overlaps_.dispatch();
}

}  // namespace engine
