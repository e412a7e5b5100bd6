#pragma once

#include "engine/ui/TweenComponent.h"

namespace engine {

// Moves its object from `from` to `to`: local positions, or world ones with `world` set.
class PositionTween : public TweenComponent {
  public:
    Vec3 from;
    Vec3 to;
    bool world = false;

    // Reuses or adds the object's position tween and plays it from where the object is now.
    static PositionTween& begin(GameObject& object, float duration, Vec3 to, bool world = false);
    Vec3 value() const;

  protected:
    void apply(float eased) override;
};

}  // namespace engine
