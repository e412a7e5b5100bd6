#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SkeletonAnimation;

// Draws the pose of the SkeletonAnimation on the same object as its placeholder parts: boxes and
// ellipses in the parts' colours times the skeleton's tint, in the parts' drawing order.
class SkeletonRenderer : public Renderer {
  public:
    // Takes the skeleton's tint and sorting order before the frame is sorted and drawn.
    void on_late_frame() override;
    Bounds bounds() const override;
    void draw(DrawContext& context) override;

  private:
    SkeletonAnimation* animation() const;
    // Each part's outline in world space, in drawing order, with its colour.
    void outlines(std::vector<std::vector<Vec3>>& shapes, std::vector<Color>& colors) const;
};

}  // namespace engine
