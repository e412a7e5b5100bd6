#pragma once

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <vector>

namespace engine {

// The convex pieces a collider is made of, in its body's frame.
struct ShapeList {
    std::vector<b2PolygonShape> polygons;
    std::vector<b2CircleShape> circles;
    std::vector<b2EdgeShape> edges;
    bool empty() const { return polygons.empty() && circles.empty() && edges.empty(); }
};

}  // namespace engine
