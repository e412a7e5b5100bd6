#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// Fits the list's scrolling panel to the area under its title bar on any screen shape.
class FixAdView : public engine::Component {
  public:
    float m_TitleHeight = 60;

    // (x, y, width, height) of the panel below a title bar, measured from the top edge, for a
    // screen of that many pixels; the UI is 1024 units wide.
    struct Rect {
        float x, y, width, height;
    };
    static Rect PanelRect(float screen_width, float screen_height, float title_height);

    void on_start() override;
};

}  // namespace dinosea
