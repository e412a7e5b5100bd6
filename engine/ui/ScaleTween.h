#pragma once

#include "engine/ui/TweenComponent.h"

namespace engine {

// Scales its object from `from` to `to` (local scale).
class ScaleTween : public TweenComponent {
  public:
    Vec3 from{1, 1, 1};
    Vec3 to{1, 1, 1};

    // Reuses or adds the object's scale tween and plays it from the object's scale now.
    static ScaleTween& begin(GameObject& object, float duration, Vec3 to);
    Vec3 value() const { return transform().local_scale(); }

  protected:
    void apply(float eased) override;
};

}  // namespace engine
