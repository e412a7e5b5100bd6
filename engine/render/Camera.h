#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/ViewProjection.h"

namespace engine {

// A view of the world. It looks along +z from its object's position; its object's z rotation
// turns the view. Screen pixels have the origin at the bottom left of the window.
class Camera : public Component {
  public:
    bool orthographic = true;
    float size = 5;            // orthographic: half the visible height in world units
    float field_of_view = 60;  // perspective: vertical angle in degrees
    int depth = 0;             // lower depths draw first
    int culling_mask = -1;     // bit n set: objects on layer n are seen
    Vec2 viewport_min{0, 0};   // the part of the screen it draws to, 0..1
    Vec2 viewport_size{1, 1};
    bool clear = true;  // clears its viewport to `background` before drawing
    Color background{0.1f, 0.3f, 0.5f, 1};

    // The active camera tagged "MainCamera", else the active camera of lowest depth.
    static Camera* main();
    // Active, enabled cameras in drawing order (depth, then creation).
    static std::vector<Camera*> all_by_depth();
    static int screen_width();
    static int screen_height();

    bool sees_layer(int layer) const;
    ScreenRect pixel_viewport() const;
    float aspect() const;
    ViewProjection view() const;

    // The point under a screen pixel on the plane z = plane_z.
    Vec3 screen_to_world(Vec2 pixel, float plane_z = 0) const;
    // The point under a screen pixel on the play plane z = 0, seen by the main camera: where a
    // finger points in the world. Without a main camera, the pixel itself.
    static Vec3 main_plane_point(Vec2 pixel);
    // Pixel x, y and the distance in front of the camera in z.
    Vec3 world_to_screen(Vec3 world) const;
    Ray screen_ray(Vec2 pixel) const;
};

}  // namespace engine
