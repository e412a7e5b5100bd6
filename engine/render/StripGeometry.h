#pragma once

#include <span>
#include <vector>

#include "engine/render/DrawTypes.h"

namespace engine {

// A ribbon along a polyline: at each point the width and colour are interpolated from start to
// end by the point's share of the length, and the ribbon turns with the bisector of its
// neighbouring segments.
struct StripGeometry {
    std::vector<WorldVertex> vertices;
    std::vector<int> indices;

    void build(std::span<const Vec3> points, float start_width, float end_width, Color start_color,
               Color end_color);
    Bounds bounds(std::span<const Vec3> points, float max_width) const;
};

}  // namespace engine
