/*
 * Gives the strip renderer base its points, either as stored for world space or moved through the
 * object's transform on each request. Both fields are registered by name, so data can set them.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// The list never grows here: with three points, index 3 logs a warning and changes nothing.
void LineRenderer::set_position(std::size_t index, Vec3 p) {
    if (index >= positions.size()) {
        Log::warning("Line point " + std::to_string(index) + " is past the " +
                     std::to_string(positions.size()) + " points of " + game_object().name());
        return;
    }
    positions[index] = p;
}

std::vector<Vec3> LineRenderer::strip_points() const {
    if (use_world_space) return positions;
    Affine2 m = transform().local_to_world();
    std::vector<Vec3> out;
    for (Vec3 p : positions) out.push_back(m.apply(p));
    return out;
}

ENGINE_COMPONENT_NAMED(engine::LineRenderer, "LineRenderer", LineRenderer) {
    t.base<StripRenderer>();
    t.field("positions", &LineRenderer::positions);
    t.field("use_world_space", &LineRenderer::use_world_space);
}

}  // namespace engine
