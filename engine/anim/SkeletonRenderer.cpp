#include "engine/anim/SkeletonRenderer.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

ENGINE_COMPONENT_NAMED(engine::SkeletonRenderer, "SkeletonRenderer", SkeletonRenderer) {
    t.base<engine::Renderer>();
}

namespace engine {

SkeletonAnimation* SkeletonRenderer::animation() const {
    return game_object().get_component<SkeletonAnimation>();
}

void SkeletonRenderer::on_late_frame() {
    if (SkeletonAnimation* a = animation()) {
        set_color(a->color);
        set_sorting_order(a->sorting_order);
    }
}

std::vector<SkeletonRenderer::PlacedPart> SkeletonRenderer::placed_parts() const {
    std::vector<PlacedPart> placed;
    SkeletonAnimation* a = animation();
    if (!a || !a->skeleton()) return placed;
    const auto& parts = a->skeleton()->parts();
    Affine2 object = transform().local_to_world();
    for (const PartPose& pose : a->pose()) {
        const SkeletonPart& part = parts[pose.part];
        Affine2 m = object * Affine2::trs(Vec3(pose.position), pose.rotation,
                                          Vec3(pose.scale.x, pose.scale.y, 1));
        Vec2 half = part.size * 0.5f;
        placed.push_back({&part,
                          {m.apply({-half.x, -half.y}), m.apply({half.x, -half.y}),
                           m.apply({half.x, half.y}), m.apply({-half.x, half.y})}});
    }
    return placed;
}

Bounds SkeletonRenderer::bounds() const {
    std::vector<Vec3> all;
    for (const PlacedPart& p : placed_parts())
        all.insert(all.end(), p.corners.begin(), p.corners.end());
    if (all.empty()) return Bounds::around(transform().position(), {0, 0, 0});
    return Bounds::enclosing(all);
}

void SkeletonRenderer::draw(DrawContext& context) {
    Color skeleton_tint = tint();
    SpriteLibrary& sprites = Engine::current().service<RenderSystem>().sprites();
    for (const PlacedPart& p : placed_parts())
        context.quad(sprites.get(p.part->sprite).texture, p.corners,
                     modulate(p.part->color, skeleton_tint));
}

}  // namespace engine
