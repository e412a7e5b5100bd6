#pragma once

#include <array>
#include <vector>

#include "engine/render/Renderer.h"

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
    void draw(DrawContext& context) override;

  private:
    struct PlacedPart {
        const SkeletonPart* part;
        std::array<Vec3, 4> corners;  // world space, counter-clockwise from the bottom left
    };

    SkeletonAnimation* animation() const;
    std::vector<PlacedPart> placed_parts() const;
};

}  // namespace engine
