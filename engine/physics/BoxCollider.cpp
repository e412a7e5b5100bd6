/*
 * Turns a size and offset into a four-cornered polygon in body space; a resize only marks the
 * shape for rebuilding.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/ConvexPieces.h"

namespace engine {

ENGINE_COMPONENT_NAMED(BoxCollider, "BoxCollider", BoxCollider) {
    BoxCollider::describe(t);
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    t.base<Collider>();
    t.field("size", &BoxCollider::size_);
}

void BoxCollider::set_size(Vec2 size) {
    size_ = size;
    shape_changed();
}

void BoxCollider::make_shapes(const Affine2& to_body, ShapeList& out) const {
    Vec2 h = size_ * 0.5f;
    Vec2 o = offset();
    // Each corner is mapped separately, so rotation and uneven scale carry through. Size {2, 1}
    // gives corners at ±1 and ±0.5 around the offset.
    add_polygon(out,
                {map_point(to_body, o + Vec2{-h.x, -h.y}), map_point(to_body, o + Vec2{h.x, -h.y}),
                 map_point(to_body, o + Vec2{h.x, h.y}), map_point(to_body, o + Vec2{-h.x, h.y})});
}

}  // namespace engine
