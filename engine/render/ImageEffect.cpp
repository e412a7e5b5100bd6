/*
 * Redraws a source texture over a viewport as a grid of triangles whose sampling points can be
 * displaced. Each draw shapes the grid, passes a copy of its points to displace_all and builds
 * vertices that stay in place but read the texture at the displaced points. The grid's buffers are
 * kept between draws.
 */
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
    // An unset name gives four zeros.
    return it == vectors_.end() ? std::array<float, 4>{} : it->second;
}

void ImageEffect::Grid::shape(int cols, int rows) {
    // Points and indices depend only on the two counts, so an unchanged grid is reused.
    if (cols == columns && rows == this->rows) return;
    columns = cols;
    this->rows = rows;
    points.clear();
    for (int j = 0; j <= rows; ++j)
        for (int i = 0; i <= cols; ++i)
            points.push_back({static_cast<float>(i) / cols, static_cast<float>(j) / rows});
    indices.clear();
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // A row holds cols + 1 points. With 2 columns, the cell at i 0, j 1 has a 3, b 4, c 6
            // and d 7, and its two triangles share the edge from a to d.
            int a = j * (cols + 1) + i, b = a + 1, c = a + cols + 1, d = c + 1;
            indices.insert(indices.end(), {a, b, d, a, d, c});
        }
}

void ImageEffect::draw_through(DrawBackend& backend, TextureId source, const ScreenRect& viewport,
                               PixelSize screen) const {
    // At least one cell each way keeps the divisions in shape() from dividing by zero; the upper
    // limit bounds the work.
    grid_.shape(std::clamp(grid_columns, 1, 512), std::clamp(grid_rows, 1, 512));
    float sw = static_cast<float>(std::max(screen.width, 1));
    float sh = static_cast<float>(std::max(screen.height, 1));
    // Copied anew for each draw, so displacements do not add up.
    grid_.samples.assign(grid_.points.begin(), grid_.points.end());
    displace_all(grid_.samples);
    grid_.vertices.clear();
    for (std::size_t k = 0; k < grid_.points.size(); ++k) {
        Vec2 uv = grid_.points[k], d = grid_.samples[k];
        Vec2 at{viewport.x + uv.x * viewport.width, viewport.y + uv.y * viewport.height};
        // Sample the source at the displaced point of the whole screen; textures count v from
        // the top.
        Vec2 sample{(viewport.x + d.x * viewport.width) / sw,
                    1.0f - (viewport.y + d.y * viewport.height) / sh};
        grid_.vertices.push_back({at, Color::white(), sample});
    }
    backend.draw_triangles(source, grid_.vertices, grid_.indices);
}

ENGINE_COMPONENT_NAMED(engine::ImageEffect, "ImageEffect", ImageEffect) {
    t.field("grid_columns", &ImageEffect::grid_columns);
    t.field("grid_rows", &ImageEffect::grid_rows);
}

}  // namespace engine
