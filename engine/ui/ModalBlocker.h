#pragma once

#include "engine/ui/Widget.h"

namespace engine {

// Covers the whole screen behind a modal dialog: it dims what lies below with its tint and
// takes every touch that reaches it, so nothing under the dialog answers.
class ModalBlocker : public Widget {
  public:
    ModalBlocker() { color = {0, 0, 0, 0.5f}; }

    bool contains_screen_point(Vec2 screen_px) const override;
    bool catches_touches() const override { return true; }
    void draw(WidgetDrawContext& context) override;
};

}  // namespace engine
