#pragma once

#include "engine/ui/TweenComponent.h"

namespace engine {

// Turns its object from the angles `from` to `to`, in degrees, by plain interpolation of each
// angle (so 0 to 720 spins twice). Objects turn about z only; x and y are carried along.
class RotationTween : public TweenComponent {
  public:
    Vec3 from;
    Vec3 to;

    // Reuses or adds the object's rotation tween and plays it from the object's angle now.
    static RotationTween& begin(GameObject& object, float duration, Vec3 to);
    Vec3 value() const { return {0, 0, transform().local_rotation()}; }

  protected:
    void apply(float eased) override;
};

}  // namespace engine
