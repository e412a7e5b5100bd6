#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

struct ScreenRect;
class Camera;
class GameObject;
class Widget;

// The top of a screen-space interface. Its content is laid out in UI units: the origin at the
// middle of the screen, y up, and `virtual_width` units across whatever the window's width, so
// layouts keep their proportions on every device. It brings its own orthographic camera, which
// sees only the root's layer (world renderers placed under the root), and draws its widgets
// after the world, in depth order.
class UiRoot : public Component {
  public:
    float virtual_width = 1024;
    int camera_depth = 100;

    // The first active root of the loaded scenes, or null.
    static UiRoot* find();
    // Every active, enabled root in drawing order (creation order; later ones on top).
    static std::vector<UiRoot*> all();

    // Puts `object` under this root on the root's layer, with its local position, rotation and
    // scale reset.
    void add_child(GameObject& object);

    // Screen pixels per UI unit.
    float pixel_scale() const;
    // The screen's size in UI units.
    Vec2 virtual_size() const;
    Vec2 ui_to_screen(Vec2 ui) const;
    Vec2 screen_to_ui(Vec2 screen_px) const;
    // From an object's local space to this root's UI space.
    Affine2 to_ui(const GameObject& object) const;
    // The screen corners of a rectangle of `size` UI units centred on `object` (before its
    // scale): bottom-left, bottom-right, top-right, top-left.
    std::array<Vec2, 4> screen_corners(const GameObject& object, Vec2 size) const;

    // Active, enabled widgets that belong to this root (not to a root nested inside it), in the
    // order they are drawn: lower depth first, then tree order.
    std::vector<Widget*> widgets_in_draw_order() const;
    Camera* camera() const;

    void on_create() override;
    void on_late_frame() override;
    void on_overlay_gui() override;

  private:
    void fit_camera() const;
};

// The axis-aligned screen rectangle around four corners.
ScreenRect enclosing_rect(const std::array<Vec2, 4>& corners);

}  // namespace engine
