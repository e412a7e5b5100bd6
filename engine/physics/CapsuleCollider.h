#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A rounded box along its longer side: two end circles joined by a box.
class CapsuleCollider : public Collider {
  public:
    Vec2 size() const { return size_; }
    void set_size(Vec2 size);
    static void describe(TypeBuilder<CapsuleCollider>& t);

  protected:
    void make_shapes(const Affine2& to_body, ShapeList& out) const override;

  private:
    Vec2 size_{1, 2};
};

}  // namespace engine
