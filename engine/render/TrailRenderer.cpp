/*
 * Records where the object has been and hands those points to the ribbon base class. Points are
 * stored oldest first, so expiry can stop at the first one still young enough.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

TrailRenderer::TrailRenderer() {
    start_width = 0.2f;
    end_width = 0;
    end_color = {1, 1, 1, 0};
}

void TrailRenderer::on_late_frame() {
    double now = Time::now();
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    Vec3 at = transform().position();
    if (points_.empty() || Vec3::distance(points_.back().position, at) >= min_vertex_distance)
        points_.push_back({at, now});
}

std::vector<Vec3> TrailRenderer::strip_points() const {
    // The current position comes first, so the ribbon reaches the object between recorded points.
    // Points that nearly coincide with the last one kept are dropped to avoid zero-length
    // segments.
    std::vector<Vec3> out{transform().position()};
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (Vec3::distance(it->position, out.back()) > 1e-6f) out.push_back(it->position);
    return out;
}

ENGINE_COMPONENT_NAMED(engine::TrailRenderer, "TrailRenderer", TrailRenderer) {
    t.base<StripRenderer>();
    t.field("time", &TrailRenderer::time);
    t.field("min_vertex_distance", &TrailRenderer::min_vertex_distance);
}

}  // namespace engine
