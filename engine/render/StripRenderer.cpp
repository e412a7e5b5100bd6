/*
 * Turns the points a subclass supplies into a tinted ribbon, rebuilding the geometry on each draw,
 * so the buffers carry nothing over from one draw to the next.
 */
#include "engine/render/StripRenderer.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

Bounds StripRenderer::bounds() const {
    auto points = strip_points();
    // Width runs between the two end values, so the larger one covers every point.
    return strip_.bounds(points, std::max(start_width, end_width));
}

void StripRenderer::draw(DrawContext& context) {
    auto points = strip_points();
    Color t = tint();
    strip_.build(points, start_width, end_width, modulate(start_color, t), modulate(end_color, t));
    context.triangles(kNoTexture, strip_.vertices, strip_.indices);
}

ENGINE_COMPONENT_NAMED(engine::StripRenderer, "StripRenderer", StripRenderer) {
    t.base<Renderer>();
    t.field("start_width", &StripRenderer::start_width);
    t.field("end_width", &StripRenderer::end_width);
    t.field("start_color", &StripRenderer::start_color);
    t.field("end_color", &StripRenderer::end_color);
}

}  // namespace engine
