/*
 * Declares a box-shaped collider, one unit square by default, whose size changes take effect when
 * the shape is rebuilt.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec2 size() const { return size_; }
    void set_size(Vec2 size);
    static void describe(TypeBuilder<BoxCollider>& t);

  protected:
    void make_shapes(const Affine2& to_body, ShapeList& out) const override;

  private:
    Vec2 size_{1, 1};
};

}  // namespace engine
