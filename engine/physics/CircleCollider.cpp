/*
 * Makes a Box2D circle from a local centre and radius; `add_circle` does the work and also serves
 * other colliders built from circles.
 */
#include "engine/physics/CircleCollider.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/ConvexPieces.h"

namespace engine {

ENGINE_COMPONENT_NAMED(CircleCollider, "CircleCollider", CircleCollider) {
    CircleCollider::describe(t);
}

void CircleCollider::describe(TypeBuilder<CircleCollider>& t) {
    t.base<Collider>();
    t.field("radius", &CircleCollider::radius_);
}

void CircleCollider::set_radius(float radius) {
    radius_ = radius;
    shape_changed();
}

void add_circle(ShapeList& out, const Affine2& to_body, Vec2 centre, float radius) {
    // These lengths give each axis's scale whatever the rotation or mirroring. Scales 2 and 3 turn
    // radius 0.5 into 1.5.
    float sx = std::hypot(to_body.a, to_body.c), sy = std::hypot(to_body.b, to_body.d);
    float r = std::fabs(radius) * std::max(sx, sy);
    // Written as a negation so that a NaN radius is rejected along with tiny ones.
    if (!(r > b2_linearSlop)) return;
    b2CircleShape shape;
    Vec2 p = map_point(to_body, centre);
    shape.m_p = {p.x, p.y};
    shape.m_radius = r;
    out.circles.push_back(shape);
}

void CircleCollider::make_shapes(const Affine2& to_body, ShapeList& out) const {
    add_circle(out, to_body, offset(), radius_);
}

}  // namespace engine
