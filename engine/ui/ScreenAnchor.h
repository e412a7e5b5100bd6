#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ScreenEdge {
    Center,
    Left,
    Right,
    Top,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight
};

// Keeps its object at an edge or corner of the screen, `offset` UI units from it, whatever the
// screen's shape; it follows changes of edge and offset made at run time.
class ScreenAnchor : public Component {
  public:
    ScreenEdge edge = ScreenEdge::TopLeft;
    Vec2 offset;

    void apply();
    void on_enable() override { apply(); }
    void on_late_frame() override { apply(); }
};

}  // namespace engine
