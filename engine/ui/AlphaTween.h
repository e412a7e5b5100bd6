#pragma once

#include "engine/ui/TweenComponent.h"

namespace engine {

// Fades its object's tint (widget, panel, renderer or skeleton) from alpha `from` to `to`.
class AlphaTween : public TweenComponent {
  public:
    float from = 1;
    float to = 1;

    // Reuses or adds the object's alpha tween and plays it from the alpha now.
    static AlphaTween& begin(GameObject& object, float duration, float to);
    // 1 for an object with nothing to tint.
    float value() const;

  protected:
    void apply(float eased) override;
};

}  // namespace engine
