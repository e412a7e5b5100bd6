#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawTypes.h"

namespace engine {

// Groups the widgets below it: their alpha is multiplied by the panel's, and with `clip` on they
// are cut to a rectangle of `clip_size` UI units centred on the panel's object (a scroll view's
// window). Nested panels multiply their alphas and intersect their clips.
class WidgetPanel : public Component {
  public:
    float alpha = 1;
    bool clip = false;
    Vec2 clip_size{100, 100};

    // The clip rectangle in screen pixels, or nullopt while not clipping or outside a root.
    std::optional<ScreenRect> screen_clip() const;
};

}  // namespace engine
