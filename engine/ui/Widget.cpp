/*
 * Works out where a widget sits on screen, how it is tinted and clipped, and whether a point hits
 * it. Geometry comes from the nearest root above the object, which turns UI units into screen
 * pixels. Alpha and clipping are gathered by one shared walk up the parents over the enabled
 * panels. Nothing is cached here, so a changed panel shows at the next call.
 */
#include "engine/ui/Widget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/DrawBackend.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/TapListener.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/WidgetPanel.h"

namespace engine {

namespace {

// The panels from the widget's object up to its root.
template <class F>
void for_each_panel(const Widget& widget, F&& f) {
    for (const GameObject* g = &widget.game_object(); g; g = g->parent()) {
        if (auto* panel = g->get_component<WidgetPanel>(); panel && panel->enabled()) f(*panel);
        // The root's own object is visited before the walk stops, so a panel on it counts, while
        // panels above a nested root do not.
        if (g->get_component<UiRoot>()) break;
    }
}

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width),
          y1 = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that do not meet get zero size, not negative: x 0 to 10 against 20 to 25 gives x0
    // = 20, x1 = 10, width 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// A point is inside a convex quad when it lies on the same side of every edge.
bool quad_contains(const std::array<Vec2, 4>& q, Vec2 p) {
    bool any_positive = false, any_negative = false;
    for (std::size_t i = 0; i < 4; ++i) {
        Vec2 a = q[i], b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        any_positive |= cross > 0;
        any_negative |= cross < 0;
    }
    // Zero counts for neither side, so border points are inside, and either winding works. With
    // corners (0,0), (4,0), (4,2), (0,2), point (5,1) gives 4 on the first edge and -2 on the
    // second: outside.
    return !(any_positive && any_negative);
}

}  // namespace

UiRoot* Widget::root() const {
    return game_object().get_component_in_parent<UiRoot>();
}

std::array<Vec2, 4> Widget::screen_corners() const {
    const UiRoot* r = root();
    if (!r) return {};
    return r->screen_corners(game_object(), size());
}

Color Widget::final_color() const {
    Color c = color;
    for_each_panel(*this, [&](const WidgetPanel& p) { c.a *= p.alpha; });
    return c;
}

std::optional<ScreenRect> Widget::clip_rect() const {
    std::optional<ScreenRect> clip;
    for_each_panel(*this, [&](const WidgetPanel& p) {
        if (auto rect = p.screen_clip()) clip = clip ? intersect(*clip, *rect) : *rect;
    });
    return clip;
}

bool Widget::contains_screen_point(Vec2 screen_px) const {
    // Without a root the four corners are all equal, each cross product is zero and the quad test
    // would accept any point.
    if (!root()) return false;
    if (auto clip = clip_rect(); clip && !clip->contains(screen_px)) return false;
    return quad_contains(screen_corners(), screen_px);
}

bool Widget::catches_touches() const {
    auto* listener = game_object().get_component<TapListener>();
    auto* scroll = game_object().get_component<ScrollArea>();
    return (listener && listener->enabled()) || (scroll && scroll->enabled());
}

void Widget::draw(WidgetDrawContext& /*context*/) {}

void Widget::draw_quad(WidgetDrawContext& context, TextureId texture, Color tint) const {
    auto c = screen_corners();
    // v is 1 at the first two corners because they are the bottom ones. The tint is used as
    // passed; panel alpha is not applied here.
    const Vertex vertices[4] = {
        {c[0], tint, {0, 1}}, {c[1], tint, {1, 1}}, {c[2], tint, {1, 0}}, {c[3], tint, {0, 0}}};
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    context.backend.draw_triangles(texture, vertices, indices);
}

ENGINE_COMPONENT_NAMED(engine::Widget, "Widget", Widget) {
    t.field("width", &Widget::width);
    t.field("height", &Widget::height);
    t.field("color", &Widget::color);
    t.field("depth", &Widget::depth);
}

}  // namespace engine
