/*
 * Copies a contact's geometry and both bodies' motion, then works out a `Contact` from that copy
 * on demand. `take` must come first, `set_impact` may follow, and `record_for_a` reads the result
 * without touching the Box2D contact again.
 */
#include "engine/physics/ContactSnapshot.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixtureOwner.h"

namespace engine {

namespace {

// Only colliders with a Body move; a static one counts as still, whatever its Box2D body says.
void note_motion(const Collider& c, const b2Body& body, bool& has_body, b2Vec2& velocity,
                 float& angular_velocity, b2Vec2& centre) {
    has_body = c.attached_body() != nullptr;
    if (!has_body) return;
    velocity = body.GetLinearVelocity();
    angular_velocity = body.GetAngularVelocity();
    centre = body.GetWorldCenter();
}

}  // namespace

// Adds the spin's share at the point: at 2 rad/s, a point 3 units right of the centre gains (0,
// 6).
b2Vec2 ContactSnapshot::Motion::velocity_at(b2Vec2 point) const {
    if (!has_body) return {0, 0};
    return velocity + b2Cross(angular_velocity, point - centre);
}

void ContactSnapshot::take(Collider& a, Collider& b, b2Contact& contact) {
    a_ = &a;
    b_ = &b;
    b2Fixture* fa = contact.GetFixtureA();
    b2Fixture* fb = contact.GetFixtureB();
    // Box2D may order the two fixtures either way, so the side that `a` landed on is remembered.
    a_is_fixture_a_ = collider_of(fa) == &a;
    touching_ = contact.IsTouching();
    if (touching_) {
        manifold_ = *contact.GetManifold();
        xf_a_ = fa->GetBody()->GetTransform();
        xf_b_ = fb->GetBody()->GetTransform();
        radius_a_ = fa->GetShape()->m_radius;
        radius_b_ = fb->GetShape()->m_radius;
    }
    // The position stands in for a contact point when there is none.
    if (!touching_ || manifold_.pointCount == 0) a_position_ = a.transform().position().xy();
    const b2Body& body_a = *(a_is_fixture_a_ ? fa : fb)->GetBody();
    const b2Body& body_b = *(a_is_fixture_a_ ? fb : fa)->GetBody();
    note_motion(a, body_a, motion_a_.has_body, motion_a_.velocity, motion_a_.angular_velocity,
                motion_a_.centre);
    note_motion(b, body_b, motion_b_.has_body, motion_b_.velocity, motion_b_.angular_velocity,
                motion_b_.centre);
    // Clears an impact left from earlier use, so `set_impact` only counts after `take`.
    has_impact_ = false;
}

Contact ContactSnapshot::record_for_a() const {
    Contact out;
    out.collider = a_;
    // `b_` is dereferenced below, so that collider must still be alive.
    out.other_collider = b_;
    out.other_body = b_->attached_body();
    out.other_object = &b_->game_object();
    Vec2 at = a_position_;
    if (touching_) {
        b2WorldManifold m;
        // Transforms and radii stay in fixture order, as the manifold expects, even when `a` is
        // fixture B.
        m.Initialize(&manifold_, xf_a_, radius_a_, xf_b_, radius_b_);
        // Box2D's normal runs from fixture A to B. If `a` is fixture B, (0, 1) becomes (0, -1) and
        // still points from a to b.
        float sign = a_is_fixture_a_ ? 1.0f : -1.0f;
        out.point_count = manifold_.pointCount;
        for (int i = 0; i < out.point_count; ++i) {
            out.points[i].point = {m.points[i].x, m.points[i].y};
            out.points[i].normal = {m.normal.x * sign, m.normal.y * sign};
            out.points[i].separation = m.separations[i];
        }
        if (out.point_count > 0) at = out.points[0].point;
    }
    if (has_impact_) {
        out.relative_velocity = impact_;
        return out;
    }
    b2Vec2 p{at.x, at.y};
    b2Vec2 va = motion_a_.velocity_at(p), vb = motion_b_.velocity_at(p);
    // Other minus own: vb (0, -3) and va (0, 1) give (0, -4).
    out.relative_velocity = Vec2{vb.x, vb.y} - Vec2{va.x, va.y};
    return out;
}

}  // namespace engine
