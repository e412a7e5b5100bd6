#pragma once

#include <string>

#include "engine/ui/Widget.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

// Text in the interface's font, which covers Chinese as well as Latin script. It wraps to its
// width and sits centred in its height; a width of 0 fits the width to the text on one line per
// newline. Rich-text colour tags are understood.
class LabelWidget : public Widget {
  public:
    std::string text;
    int font_size = 32;  // in UI units
    TextAlignment alignment = TextAlignment::Center;

    void draw(WidgetDrawContext& context) override;

  protected:
    Vec2 size() const override;
};

}  // namespace engine
