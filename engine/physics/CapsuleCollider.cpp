/*
 * Builds a capsule from two circles and a joining box, all placed in collider space and mapped
 * into the body's.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/ConvexPieces.h"

namespace engine {

ENGINE_COMPONENT_NAMED(CapsuleCollider, "CapsuleCollider", CapsuleCollider) {
    CapsuleCollider::describe(t);
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    t.base<Collider>();
    t.field("size", &CapsuleCollider::size_);
}

void CapsuleCollider::set_size(Vec2 size) {
    size_ = size;
    shape_changed();
}

void CapsuleCollider::make_shapes(const Affine2& to_body, ShapeList& out) const {
    // Negative sizes count as positive. Size {1, 2} is vertical with r = 0.5 and half_straight = 1
    // - 0.5 = 0.5, so the circles sit 0.5 above and below the offset.
    Vec2 s{std::fabs(size_.x), std::fabs(size_.y)};
    bool vertical = s.y >= s.x;
    float r = (vertical ? s.x : s.y) * 0.5f;
    float half_straight = (vertical ? s.y : s.x) * 0.5f - r;
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    Vec2 across = vertical ? Vec2{1, 0} : Vec2{0, 1};
    Vec2 o = offset();
    add_circle(out, to_body, o + axis * half_straight, r);
    add_circle(out, to_body, o - axis * half_straight, r);
    // Equal sides leave no straight part, so the joining box would have no area.
    if (half_straight <= 0) return;
    Vec2 a = axis * half_straight, b = across * r;
    add_polygon(out, {map_point(to_body, o - a - b), map_point(to_body, o + a - b),
                      map_point(to_body, o + a + b), map_point(to_body, o - a + b)});
}

}  // namespace engine
