/*
 * Defines a UI space centred on the screen, with a fixed virtual width and a height that follows
 * the screen's shape, and draws the widgets below it. pixel_scale() is the base of all conversions
 * between UI units and pixels, so drawing, touches and the camera size agree. Drawing and hit
 * testing share widgets_in_draw_order(), one walking it forwards and the other backwards. The root
 * makes sure it has a camera on creation and refits it every late frame.
 */
#include "engine/ui/UiRoot.h"

#include <algorithm>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

// Covers the whole subtree, inactive or not as children() lists it, because each object carries
// its own layer.
void set_layer_recursively(GameObject& object, int layer) {
    object.set_layer(layer);
    for (GameObject* child : object.children()) set_layer_recursively(*child, layer);
}

}  // namespace

UiRoot* UiRoot::find() {
    return GameObject::find_first_of_type<UiRoot>();
}

std::vector<UiRoot*> UiRoot::all() {
    std::vector<UiRoot*> out;
    Engine::current().for_each_live_component([&](Component& c) {
        // Disabled and inactive roots are left out, so their widgets take no touches.
        if (auto* r = dynamic_cast<UiRoot*>(&c); r && r->is_active_and_enabled()) out.push_back(r);
    });
    return out;
}

void UiRoot::add_child(GameObject& object) {
    object.set_parent(&game_object(), false);
    set_layer_recursively(object, game_object().layer());
    Transform& t = object.transform();
    // Whatever local placement the object had is discarded, so it lands at the root's centre;
    // position it after this call.
    t.set_local_position({0, 0, 0});
    t.set_local_rotation(0);
    t.set_local_scale({1, 1, 1});
}

float UiRoot::pixel_scale() const {
    float width = virtual_width > 0 ? virtual_width : 1024;
    // A screen 2048 pixels wide with a virtual width of 1024 gives 2 pixels per UI unit; a height
    // of 1536 is then 768 units.
    float scale = static_cast<float>(Camera::screen_width()) / width;
    // A window with no width yet (minimised, not shown) must not turn touches into infinities.
    return scale > 0 ? scale : 1;
}

Vec2 UiRoot::virtual_size() const {
    float scale = pixel_scale();
    return {static_cast<float>(Camera::screen_width()) / scale,
            static_cast<float>(Camera::screen_height()) / scale};
}

Vec2 UiRoot::ui_to_screen(Vec2 ui) const {
    Vec2 center{Camera::screen_width() * 0.5f, Camera::screen_height() * 0.5f};
    // UI (0, 0) is the middle of the screen. At scale 2 on 2048 by 1536, UI (100, 50) lands on
    // (1224, 868). screen_to_ui() is the exact inverse, so change both together.
    return center + ui * pixel_scale();
}

Vec2 UiRoot::screen_to_ui(Vec2 screen_px) const {
    Vec2 center{Camera::screen_width() * 0.5f, Camera::screen_height() * 0.5f};
    return (screen_px - center) * (1.0f / pixel_scale());
}

Affine2 UiRoot::to_ui(const GameObject& object) const {
    // Read right to left: object space to world, then world to this root's space, which cancels
    // the root's own placement.
    return transform().world_to_local() * object.transform().local_to_world();
}

std::array<Vec2, 4> UiRoot::screen_corners(const GameObject& object, Vec2 size) const {
    Affine2 m = to_ui(object);
    Vec2 h = size * 0.5f;
    std::array<Vec2, 4> local{Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}};
    std::array<Vec2, 4> out;
    for (std::size_t i = 0; i < 4; ++i) {
        Vec3 ui = m.apply({local[i].x, local[i].y, 0});
        out[i] = ui_to_screen({ui.x, ui.y});
    }
    return out;
}

std::vector<Widget*> UiRoot::widgets_in_draw_order() const {
    std::vector<Widget*> out;
    // A widget under a nested root belongs to that root; without the check it would be drawn
    // twice.
    for (Widget* w : game_object().get_components_in_children<Widget>())
        if (w->is_active_and_enabled() && w->root() == this) out.push_back(w);
    // Stable, so widgets of equal depth keep the order in which they were collected and do not
    // swap between frames.
    std::stable_sort(out.begin(), out.end(),
                     [](const Widget* a, const Widget* b) { return a->depth < b->depth; });
    return out;
}

Camera* UiRoot::camera() const {
    return game_object().get_component<Camera>();
}

void UiRoot::on_create() {
    Engine::current().service<UiInput>();
    // A camera already on the object keeps its own settings; only its size is managed here.
    if (!camera()) {
        Camera* c = game_object().add_component<Camera>();
        c->orthographic = true;
        c->clear = false;
        c->depth = camera_depth;
        // Layer 0 is the world's; a root left there must not draw the world a second time.
        int layer = game_object().layer();
        // Layer 5 gives the mask 32, that layer alone.
        c->culling_mask = layer == 0 ? 0 : (1 << layer);
    }
    fit_camera();
}

void UiRoot::on_late_frame() {
    fit_camera();
}

void UiRoot::fit_camera() const {
    // Size is half the virtual height, so 768 units give 384. It is repeated each late frame
    // because the screen can change shape.
    if (Camera* c = camera()) c->size = virtual_size().y * 0.5f;
}

void UiRoot::on_overlay_gui() {
    DrawBackend& backend = Engine::current().service<RenderSystem>().backend();
    WidgetDrawContext context{backend, *this};
    for (Widget* w : widgets_in_draw_order()) {
        std::optional<ScreenRect> clip = w->clip_rect();
        // An empty clip hides the widget entirely, whereas no clip at all means unrestricted
        // drawing.
        if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
        backend.set_clip(clip);
        w->draw(context);
    }
    // Clears the last widget's clip, which would otherwise cut off whatever the backend draws
    // next.
    backend.set_clip(std::nullopt);
}

// Gives the axis-aligned bounds, which are larger than a turned shape: corners (0, -10), (10, 0),
// (0, 10) and (-10, 0) give a 20 by 20 rectangle at (-10, -10).
ScreenRect enclosing_rect(const std::array<Vec2, 4>& corners) {
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

ENGINE_COMPONENT_NAMED(engine::UiRoot, "UiRoot", UiRoot) {
    t.field("virtual_width", &UiRoot::virtual_width);
    t.field("camera_depth", &UiRoot::camera_depth);
}

}  // namespace engine
