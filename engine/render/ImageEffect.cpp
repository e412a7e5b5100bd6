#include "engine/render/ImageEffect.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace engine {

float ImageEffect::get_float(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

std::array<float, 4> ImageEffect::get_vector(const std::string& name) const {
    auto it = vectors_.find(name);
    return it == vectors_.end() ? std::array<float, 4>{} : it->second;
}

void ImageEffect::draw_through(DrawBackend& backend, TextureId source, const ScreenRect& viewport,
                               PixelSize screen) const {
    int cols = std::clamp(grid_columns, 1, 512), rows = std::clamp(grid_rows, 1, 512);
    float sw = static_cast<float>(std::max(screen.width, 1));
    float sh = static_cast<float>(std::max(screen.height, 1));
    std::vector<Vec2> grid;
    grid.reserve(static_cast<std::size_t>(cols + 1) * (rows + 1));
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i)
            grid.push_back({static_cast<float>(i) / cols, static_cast<float>(j) / rows});
    std::vector<Vec2> samples = grid;
    displace_all(samples);
    std::vector<Vertex> vertices;
    vertices.reserve(grid.size());
    for (std::size_t k = 0; k < grid.size(); ++k) {
        Vec2 uv = grid[k], d = samples[k];
        Vec2 at{viewport.x + uv.x * viewport.width, viewport.y + uv.y * viewport.height};
        // Sample the source at the displaced point of the whole screen; textures count v from
        // the top.
        Vec2 sample{(viewport.x + d.x * viewport.width) / sw,
                    1.0f - (viewport.y + d.y * viewport.height) / sh};
        vertices.push_back({at, Color::white(), sample});
    }
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(cols) * rows * 6);
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            int a = j * (cols + 1) + i, b = a + 1, c = a + cols + 1, d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
    backend.draw_triangles(source, vertices, indices);
}

ENGINE_COMPONENT_NAMED(engine::ImageEffect, "ImageEffect", ImageEffect) {
    t.field("grid_columns", &ImageEffect::grid_columns);
    t.field("grid_rows", &ImageEffect::grid_rows);
}

}  // namespace engine
