#pragma once

#include <optional>

#include "engine/render/DrawTypes.h"

namespace engine {

// How one camera maps the world to its viewport. The camera looks along +z from its position;
// screen pixels have the origin at the bottom left. Orthographic: `size` is half the visible
// height in world units. Perspective: `field_of_view` is the full vertical angle in degrees, and
// a point's scale is focal / distance, so moving the camera along z zooms.
struct ViewProjection {
    Vec3 position{0, 0, -10};
    float rotation = 0;  // degrees about z
    bool orthographic = true;
    float size = 5;
    float field_of_view = 60;
    ScreenRect viewport{0, 0, 1280, 720};
    float near_distance = 0.01f;

    // Screen pixels per world unit at a distance along the view axis.
    float pixels_per_unit(float distance) const;
    // Nullopt for a point at or behind the near plane of a perspective camera.
    std::optional<Vec2> to_screen(Vec3 world) const;
    // The point under a screen pixel on the plane z = plane_z. A perspective camera meets that
    // plane at distance plane_z - camera z; a plane at or behind it is taken at the near plane.
    Vec3 to_world(Vec2 screen, float plane_z = 0) const;
    Ray ray(Vec2 screen) const;
    // True when any part of the box falls inside the viewport.
    bool sees(const Bounds& bounds) const;

  private:
    float distance_to(float z) const;
    Vec2 viewport_center() const;
};

}  // namespace engine
