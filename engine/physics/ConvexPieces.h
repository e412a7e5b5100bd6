#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/ShapeList.h"

namespace engine {

// Splits a simple polygon (either winding, any vertex count) into convex counter-clockwise
// pieces of at most `max_vertices` vertices. Degenerate input gives no pieces.
std::vector<std::vector<Vec2>> convex_pieces(std::vector<Vec2> polygon, int max_vertices);

// Adds the polygon as convex pieces Box2D accepts; slivers too thin for Box2D are dropped.
void add_polygon(ShapeList& out, const std::vector<Vec2>& polygon);

// The collider-local point mapped by `to_body`, as a Box2D vector.
inline Vec2 map_point(const Affine2& m, Vec2 p) {
    return m.apply(Vec3(p)).xy();
}

}  // namespace engine
