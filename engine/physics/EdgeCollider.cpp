/*
 * Turns the point list into separate Box2D edges, one for each neighbouring pair, placed in the
 * body's space.
 */
#include "engine/physics/EdgeCollider.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/ConvexPieces.h"

namespace engine {

ENGINE_COMPONENT_NAMED(EdgeCollider, "EdgeCollider", EdgeCollider) {
    EdgeCollider::describe(t);
}

void EdgeCollider::describe(TypeBuilder<EdgeCollider>& t) {
    t.base<Collider>();
    t.field("points", &EdgeCollider::points_);
    t.field("loop", &EdgeCollider::loop_);
}

void EdgeCollider::set_points(std::vector<Vec2> points, bool loop) {
    points_ = std::move(points);
    loop_ = loop;
    shape_changed();
}

void EdgeCollider::make_shapes(const Affine2& to_body, ShapeList& out) const {
    std::size_t n = points_.size();
    // Four points give three segments open and four closed. Two points give one either way, since
    // closing would repeat it, and zero is caught before the unsigned n - 1 wraps.
    std::size_t segments = loop_ && n > 2 ? n : (n > 0 ? n - 1 : 0);
    for (std::size_t i = 0; i < segments; ++i) {
        Vec2 a = map_point(to_body, points_[i] + offset());
        // The modulo matters only for the closing segment, which runs from the last point back to
        // point 0.
        Vec2 b = map_point(to_body, points_[(i + 1) % n] + offset());
        if (Vec2::distance(a, b) < b2_linearSlop) continue;  // Box2D rejects tiny edges
        b2EdgeShape edge;
        edge.SetTwoSided({a.x, a.y}, {b.x, b.y});
        out.edges.push_back(edge);
    }
}

}  // namespace engine
