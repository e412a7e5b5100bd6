#include "engine/ui/LabelWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Gui.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRoot.h"

namespace engine {

namespace {

Gui& gui() {
    return Engine::current().service<RenderSystem>().gui();
}

}  // namespace

Vec2 LabelWidget::size() const {
    if (width > 0) return {width, height};
    Vec2 text_size = gui().measure(text, font_size);
    return {text_size.x, std::max(height, text_size.y)};
}

void LabelWidget::draw(WidgetDrawContext& context) {
    if (text.empty()) return;
    ScreenRect box = enclosing_rect(screen_corners());
    float scale = context.root.pixel_scale() * std::abs(transform().lossy_scale().y);
    int pixels = std::max(1, static_cast<int>(std::lround(font_size * scale)));
    // A label that fits its text does not wrap: sizes measured in UI units and in pixels
    // round differently, and a wrap at the fitted width would break the last word off.
    float wrap = width > 0 ? box.width : 0;
    Vec2 measured = gui().measure(text, pixels, wrap);
    float x = box.x;
    if (alignment == TextAlignment::Center) x += (box.width - measured.x) * 0.5f;
    if (alignment == TextAlignment::Right) x += box.width - measured.x;
    float top = box.y + (box.height + measured.y) * 0.5f;
    ScreenRect area{x, top - measured.y, wrap, measured.y};
    gui().label(area, text, pixels, final_color());
}

ENGINE_ENUM(TextAlignment, {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center},
            {"Right", TextAlignment::Right});

ENGINE_COMPONENT_NAMED(engine::LabelWidget, "LabelWidget", LabelWidget) {
    t.base<Widget>();
    t.field("text", &LabelWidget::text);
    t.field("font_size", &LabelWidget::font_size);
    t.field("alignment", &LabelWidget::alignment);
}

}  // namespace engine
