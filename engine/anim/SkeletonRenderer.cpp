/*
 * Draws the skeleton of the SkeletonAnimation on the same object, one textured quad for each posed
 * part. Colour and sorting order are copied from the animation in the late frame. placed turns the
 * pose into world-space corners and a bounding box, which bounds and draw share until the pose or
 * the transform changes. outer_bounds gives a looser box from the clips' reach, without working
 * out a pose.
 */
#include "engine/anim/SkeletonRenderer.h"

#include <cmath>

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
    std::uint64_t generation = Engine::current().component_generation();
    // The generation is compared first, so the remembered pointer is followed only while no change
    // of components has been seen.
    if (animation_generation_ != generation || (animation_ && animation_->destroying())) {
        animation_ = game_object().get_component<SkeletonAnimation>();
        animation_generation_ = generation;
    }
    return animation_;
}

void SkeletonRenderer::on_late_frame() {
    if (SkeletonAnimation* a = animation()) {
        set_color(a->color);
        set_sorting_order(a->sorting_order);
    }
}

const SkeletonRenderer::Placed& SkeletonRenderer::placed() const {
    const SkeletonAnimation* a = animation();
    std::uint64_t revision = a ? a->pose_revision() : 0;
    std::uint64_t moved = transform().version();
    // The revision stands in for the whole pose, which spares comparing parts. Having no animation
    // counts as revision 0.
    if (placed_ && placed_->animation == a && placed_->pose_revision == revision &&
        placed_->transform_version == moved)
        return *placed_;
    // The last placing's storage is reused: skeletons move every frame.
    std::vector<PlacedPart> parts = placed_ ? std::move(placed_->parts) : std::vector<PlacedPart>{};
    parts.clear();
    std::optional<Bounds> around_parts;
    if (a && a->skeleton()) {
        const auto& skeleton_parts = a->skeleton()->parts();
        const auto& pose = a->pose();
        parts.reserve(pose.size());
        Affine2 object = transform().local_to_world();
        for (const PartPose& p : pose) {
            const SkeletonPart& part = skeleton_parts[p.part];
            Affine2 m =
                object * Affine2::trs(Vec3(p.position), p.rotation, Vec3(p.scale.x, p.scale.y, 1));
            // Parts are centred on their position: a size of 2 by 1 gives corners from (-1, -0.5)
            // to (1, 0.5), listed in order around the edge.
            Vec2 half = part.size * 0.5f;
            parts.push_back({p.part,
                             &part,
                             {m.apply({-half.x, -half.y}), m.apply({half.x, -half.y}),
                              m.apply({half.x, half.y}), m.apply({-half.x, half.y})}});
            for (Vec3 corner : parts.back().corners) {
                // Starts from the first corner, as an empty box at the origin would stretch the
                // bounds to include it.
                if (!around_parts) around_parts = Bounds{corner, corner};
                around_parts->encapsulate(corner);
            }
        }
    }
    Bounds bounds =
        around_parts ? *around_parts : Bounds::around(transform().position(), {0, 0, 0});
    placed_ = Placed{a, revision, moved, std::move(parts), bounds};
    return *placed_;
}

Bounds SkeletonRenderer::bounds() const {
    return placed().bounds;
}

// The disc the skeleton's reach sweeps about its origin, carried into the world.
std::optional<Bounds> SkeletonRenderer::outer_bounds() const {
    const SkeletonAnimation* a = animation();
    float reach = a ? a->reach() : 0;
    std::uint64_t moved = transform().version();
    // Reach does not vary with clip time, so this box holds while the object stays still and the
    // same clips play.
    if (outer_ && outer_->reach == reach && outer_->transform_version == moved)
        return outer_->bounds;
    Affine2 m = transform().local_to_world();
    Vec3 centre = m.apply(Vec3{0, 0, 0});
    // On a disc of radius r, a*x + b*y peaks at r * hypot(a, b). An unscaled turn of 45 degrees
    // gives factors of about 0.707, whose hypot is 1, so rotation does not widen the box.
    Bounds b =
        Bounds::around(centre, {reach * std::hypot(m.a, m.b), reach * std::hypot(m.c, m.d), 0});
    outer_ = Outer{reach, moved, b};
    return b;
}

void SkeletonRenderer::draw(DrawContext& context) {
    Color skeleton_tint = tint();
    const Placed& now = placed();
    for (const PlacedPart& p : now.parts) {
        // Slots go by the part's index in the skeleton, not its place in drawing order, so a part
        // keeps its slot whatever the order.
        if (p.index >= part_sprites_.size()) part_sprites_.resize(p.index + 1);
        context.quad(part_sprites_[p.index].get(p.part->sprite).texture, p.corners,
                     modulate(p.part->color, skeleton_tint));
    }
}

}  // namespace engine
