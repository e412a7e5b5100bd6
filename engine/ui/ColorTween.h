#pragma once

#include "engine/ui/TweenComponent.h"

namespace engine {

// Blends its object's tint (widget, panel, renderer or skeleton) from `from` to `to`.
class ColorTween : public TweenComponent {
  public:
    Color from = Color::white();
    Color to = Color::white();

    // Reuses or adds the object's colour tween and plays it from the colour now.
    static ColorTween& begin(GameObject& object, float duration, Color to);
    // White for an object with nothing to tint.
    Color value() const;

  protected:
    void apply(float eased) override;
};

}  // namespace engine
