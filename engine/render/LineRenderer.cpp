#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void LineRenderer::set_position(std::size_t index, Vec3 p) {
    if (index >= positions.size()) {
        Log::warning("Line point " + std::to_string(index) + " is past the " +
                     std::to_string(positions.size()) + " points of " + game_object().name());
        return;
    }
    positions[index] = p;
}

std::vector<Vec3> LineRenderer::world_points() const {
    if (use_world_space) return positions;
    Affine2 m = transform().local_to_world();
    std::vector<Vec3> out;
    for (Vec3 p : positions) out.push_back(m.apply(p));
    return out;
}

Bounds LineRenderer::bounds() const {
    auto points = world_points();
    return strip_.bounds(points, std::max(start_width, end_width));
}

void LineRenderer::draw(DrawContext& context) {
    auto points = world_points();
    Color t = tint();
    strip_.build(points, start_width, end_width, modulate(start_color, t), modulate(end_color, t));
    context.triangles(kNoTexture, strip_.vertices, strip_.indices);
}

ENGINE_COMPONENT_NAMED(engine::LineRenderer, "LineRenderer", LineRenderer) {
    t.base<Renderer>();
    t.field("positions", &LineRenderer::positions);
    t.field("use_world_space", &LineRenderer::use_world_space);
    t.field("start_width", &LineRenderer::start_width);
    t.field("end_width", &LineRenderer::end_width);
    t.field("start_color", &LineRenderer::start_color);
    t.field("end_color", &LineRenderer::end_color);
}

}  // namespace engine
