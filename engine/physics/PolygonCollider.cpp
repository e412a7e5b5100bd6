/*
 * Holds an editable list of corners and turns it into Box2D shapes whenever the physics world
 * rebuilds the collider.
 */
#include "engine/physics/PolygonCollider.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/ConvexPieces.h"

namespace engine {

ENGINE_COMPONENT_NAMED(PolygonCollider, "PolygonCollider", PolygonCollider) {
    PolygonCollider::describe(t);
}

void PolygonCollider::describe(TypeBuilder<PolygonCollider>& t) {
    t.base<Collider>();
    t.field("points", &PolygonCollider::points_);
}

void PolygonCollider::set_points(std::vector<Vec2> points) {
    points_ = std::move(points);
    shape_changed();
}

void PolygonCollider::make_shapes(const Affine2& to_body, ShapeList& out) const {
    std::vector<Vec2> mapped;
    mapped.reserve(points_.size());
    // The offset is added before mapping, so it scales too: at scale 2, point (0.5, 0.5) with
    // offset (1, 0) lands at (3, 1).
    for (Vec2 p : points_) mapped.push_back(map_point(to_body, p + offset()));
    add_polygon(out, mapped);
}

}  // namespace engine
