#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

// A simple polygon of any vertex count and either winding, split into convex pieces.
class PolygonCollider : public Collider {
  public:
    const std::vector<Vec2>& points() const { return points_; }
    void set_points(std::vector<Vec2> points);
    static void describe(TypeBuilder<PolygonCollider>& t);

  protected:
    void make_shapes(const Affine2& to_body, ShapeList& out) const override;

  private:
    std::vector<Vec2> points_{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace engine
