#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

class SkeletonAnimation;
struct SkeletonPart;

// Draws the pose of the SkeletonAnimation on the same object: each part's sprite stretched over
// the part, in the part's colour times the skeleton's tint, in the parts' drawing order.
class SkeletonRenderer : public Renderer {
  public:
    // Takes the skeleton's tint and sorting order before the frame is sorted and drawn.
    void on_late_frame() override;
    Bounds bounds() const override;
    std::optional<Bounds> outer_bounds() const override;
    void draw(DrawContext& context) override;

  private:
    struct PlacedPart {
        std::size_t index;  // in the skeleton's parts
        const SkeletonPart* part;
        std::array<Vec3, 4> corners;  // world space, counter-clockwise from the bottom left
    };
    // The parts placed in the world, worked out again only when the pose or the object moves.
    struct Placed {
        const SkeletonAnimation* animation;
        std::uint64_t pose_revision;
        std::uint64_t transform_version;
        std::vector<PlacedPart> parts;
        Bounds bounds;
    };

    SkeletonAnimation* animation() const;
    const Placed& placed() const;

    // The animation found on the object, looked for again only when components come or go.
    mutable SkeletonAnimation* animation_ = nullptr;
    mutable std::optional<std::uint64_t> animation_generation_;
    mutable std::optional<Placed> placed_;
    struct Outer {
        float reach;
        std::uint64_t transform_version;
        Bounds bounds;
    };
    mutable std::optional<Outer> outer_;
    std::vector<KeptSprite> part_sprites_;  // by part index
};

}  // namespace engine
