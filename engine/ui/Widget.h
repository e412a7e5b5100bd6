#pragma once

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawTypes.h"

namespace engine {

class DrawBackend;
class UiRoot;

// What a widget draws with: the backend in screen pixels and its root.
struct WidgetDrawContext {
    DrawBackend& backend;
    const UiRoot& root;
};

// A rectangle of the interface, centred on its object: width and height in UI units (scaled by
// the object's scale), a tint with alpha and a depth (higher draws on top). This base draws
// nothing; it is the invisible hit area of a button or a scroll view. Widgets catch touches when
// their object has a tap listener or a scroll area.
class Widget : public Component {
  public:
    float width = 100;
    float height = 100;
    Color color = Color::white();
    int depth = 0;

    // The root this widget belongs to: the nearest one above it.
    UiRoot* root() const;
    // The corners in screen pixels: bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> screen_corners() const;
    // The tint with the alpha of every panel above it applied.
    Color final_color() const;
    // The screen rectangle the panels above it clip to, or nullopt when none clips.
    std::optional<ScreenRect> clip_rect() const;
    // True when the screen point is on this widget and inside its clipping.
    virtual bool contains_screen_point(Vec2 screen_px) const;
    // Takes touches: something on its object listens for them.
    virtual bool catches_touches() const;

    virtual void draw(WidgetDrawContext& context);

  protected:
    // The size drawn and hit, in UI units before the object's scale.
    virtual Vec2 size() const { return {width, height}; }
    // A textured quad over the widget's rectangle; uv (0, 0) is the image's top left.
    void draw_quad(WidgetDrawContext& context, TextureId texture, Color tint) const;
};

}  // namespace engine
