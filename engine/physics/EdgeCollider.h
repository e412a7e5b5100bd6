#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A two-sided line through its points (closed when `loop`); it has no area, so a body made
// of edges only gets no mass from them.
class EdgeCollider : public Collider {
  public:
    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> points, bool loop = false);
    bool loop() const { return loop_; }
    static void describe(TypeBuilder<EdgeCollider>& t);

  protected:
    void make_shapes(const Affine2& to_body, ShapeList& out) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
    bool loop_ = false;
};

}  // namespace engine
