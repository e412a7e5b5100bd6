/*
 * Builds a flat triangle ribbon in the xy plane along a polyline. build() replaces the previous
 * buffers with two vertices per point and two triangles per segment, and bounds() pads the points'
 * box by half the width, the farthest a vertex sits from its point.
 */
#include "engine/render/StripGeometry.h"

#include <algorithm>

namespace engine {

namespace {

Vec2 normal_at(std::span<const Vec3> p, std::size_t i) {
    Vec2 before = i > 0 ? (p[i].xy() - p[i - 1].xy()).normalized() : Vec2{};
    Vec2 after = i + 1 < p.size() ? (p[i + 1].xy() - p[i].xy()).normalized() : Vec2{};
    Vec2 dir = (before + after).normalized();
    // Where the line doubles back, (1,0) then (-1,0), the two directions cancel, so the outgoing
    // one decides.
    if (dir.length_squared() == 0) dir = after.length_squared() > 0 ? after : before;
    return {-dir.y, dir.x};
}

}  // namespace

void StripGeometry::build(std::span<const Vec3> points, float start_width, float end_width,
                          Color start_color, Color end_color) {
    vertices.clear();
    indices.clear();
    if (points.size() < 2) return;
    std::vector<float> along(points.size(), 0.0f);
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + Vec3::distance(points[i], points[i - 1]);
    float total = along.back();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // When all points coincide the total is 0, so shares go by index: 0, 0.5, 1 for three
        // points.
        float t = total > 0 ? along[i] / total : static_cast<float>(i) / (points.size() - 1);
        float half = lerp(start_width, end_width, t) * 0.5f;
        Color c = lerp(start_color, end_color, t);
        Vec2 n = normal_at(points, i) * half;
        vertices.push_back({points[i] + Vec3{n, 0}, c, {t, 0}});
        vertices.push_back({points[i] - Vec3{n, 0}, c, {t, 1}});
    }
    for (int i = 0; i + 1 < static_cast<int>(points.size()); ++i) {
        int a = i * 2;
        // Each point's vertices are an even and odd pair, one per side: segment 1 gives 2,3,5 and
        // 2,5,4.
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

Bounds StripGeometry::bounds(std::span<const Vec3> points, float max_width) const {
    Bounds b = Bounds::enclosing(points);
    Vec3 pad{max_width * 0.5f, max_width * 0.5f, 0};
    return {b.min - pad, b.max + pad};
}

}  // namespace engine
