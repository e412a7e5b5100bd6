#pragma once

#include <vector>

#include "engine/render/DrawTypes.h"

namespace engine {

// Triangles with per-vertex texture coordinates and colours, in its object's local space.
// Missing uvs read as (0, 0) and missing colours as white.
struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Vec2> uv;
    std::vector<Color> colors;

    void clear() { *this = {}; }
    // The box around every vertex (empty at the origin for no vertices).
    Bounds bounds() const;
};

}  // namespace engine
