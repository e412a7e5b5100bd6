#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

struct Sprite;

// A picture by sprite name from the sprite library: a packaged image or placeholder art. A
// width or height of 0 takes the sprite's own size in pixels. With no sprite name it is a plain
// rectangle in its tint (backgrounds, list rows).
class SpriteWidget : public Widget {
  public:
    std::string sprite;

    // Null while no sprite name is set.
    const Sprite* current_sprite() const;
    void draw(WidgetDrawContext& context) override;

  protected:
    Vec2 size() const override;
};

}  // namespace engine
