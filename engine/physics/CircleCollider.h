#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A circle; under uneven scale its radius follows the larger axis.
class CircleCollider : public Collider {
  public:
    float radius() const { return radius_; }
    void set_radius(float radius);
    static void describe(TypeBuilder<CircleCollider>& t);

  protected:
    void make_shapes(const Affine2& to_body, ShapeList& out) const override;

  private:
    float radius_ = 0.5f;
};

// Adds a circle of `radius` at the collider-local `centre`.
void add_circle(ShapeList& out, const Affine2& to_body, Vec2 centre, float radius);

}  // namespace engine
