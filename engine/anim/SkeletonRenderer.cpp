#include "engine/anim/SkeletonRenderer.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

ENGINE_COMPONENT_NAMED(engine::SkeletonRenderer, "SkeletonRenderer", SkeletonRenderer) {
    t.base<engine::Renderer>();
}

namespace engine {
namespace {

constexpr int kEllipseSegments = 20;

// The part's outline around its own origin, size w x h.
std::vector<Vec3> part_outline(const SkeletonPart& part) {
    Vec2 half = part.size * 0.5f;
    if (part.shape == SkeletonPart::Shape::Box)
        return {{-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    std::vector<Vec3> points;
    for (int i = 0; i < kEllipseSegments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / kEllipseSegments;
        points.push_back({half.x * std::cos(a), half.y * std::sin(a)});
    }
    return points;
}

}  // namespace

SkeletonAnimation* SkeletonRenderer::animation() const {
    return game_object().get_component<SkeletonAnimation>();
}

void SkeletonRenderer::on_late_frame() {
    if (SkeletonAnimation* a = animation()) {
        set_color(a->color);
        set_sorting_order(a->sorting_order);
    }
}

void SkeletonRenderer::outlines(std::vector<std::vector<Vec3>>& shapes,
                                std::vector<Color>& colors) const {
    SkeletonAnimation* a = animation();
    if (!a || !a->skeleton()) return;
    const auto& parts = a->skeleton()->parts();
    Affine2 object = transform().local_to_world();
    for (const PartPose& pose : a->pose()) {
        const SkeletonPart& part = parts[pose.part];
        Affine2 m = object * Affine2::trs(Vec3(pose.position), pose.rotation,
                                          Vec3(pose.scale.x, pose.scale.y, 1));
        std::vector<Vec3> outline = part_outline(part);
        for (Vec3& p : outline) p = m.apply(p);
        shapes.push_back(std::move(outline));
        colors.push_back(part.color);
    }
}

Bounds SkeletonRenderer::bounds() const {
    std::vector<std::vector<Vec3>> shapes;
    std::vector<Color> colors;
    outlines(shapes, colors);
    std::vector<Vec3> all;
    for (const auto& s : shapes) all.insert(all.end(), s.begin(), s.end());
    if (all.empty()) return Bounds::around(transform().position(), {0, 0, 0});
    return Bounds::enclosing(all);
}

void SkeletonRenderer::draw(DrawContext& context) {
    std::vector<std::vector<Vec3>> shapes;
    std::vector<Color> colors;
    outlines(shapes, colors);
    Color skeleton_tint = tint();
    std::vector<WorldVertex> vertices;
    std::vector<int> indices;
    for (std::size_t s = 0; s < shapes.size(); ++s) {
        vertices.clear();
        indices.clear();
        Color c = modulate(colors[s], skeleton_tint);
        for (Vec3 p : shapes[s]) vertices.push_back({p, c, {}});
        // A fan over a convex outline.
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
            indices.insert(indices.end(), {0, i, i + 1});
        context.triangles(kNoTexture, vertices, indices);
    }
}

}  // namespace engine
