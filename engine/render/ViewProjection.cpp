#include "engine/render/ViewProjection.h"

#include <array>
#include <cmath>

namespace engine {

namespace {

Vec2 rotate(Vec2 v, float degrees) {
    if (degrees == 0) return v;  // most cameras; every drawn point comes through here
    float r = degrees * kDegToRad;
    float c = std::cos(r), s = std::sin(r);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// The tangent of half a field of view, kept for the last angle asked about: every point a
// perspective camera draws needs it, and scenes rarely have more than one such angle.
float tan_of_half(float field_of_view) {
    static float last_angle = NAN;
    static float last_tan = 0;
    if (field_of_view != last_angle) {
        last_tan = std::tan(field_of_view * 0.5f * kDegToRad);
        last_angle = field_of_view;
    }
    return last_tan;
}

}  // namespace

float ViewProjection::distance_to(float z) const {
    return z - position.z;
}

Vec2 ViewProjection::viewport_center() const {
    return {viewport.x + viewport.width * 0.5f, viewport.y + viewport.height * 0.5f};
}

float ViewProjection::pixels_per_unit(float distance) const {
    float half_height_px = viewport.height * 0.5f;
    if (orthographic) return size > 0 ? half_height_px / size : 0.0f;
    float half_height_world = std::max(distance, near_distance) * tan_of_half(field_of_view);
    return half_height_world > 0 ? half_height_px / half_height_world : 0.0f;
}

std::optional<Vec2> ViewProjection::to_screen(Vec3 world) const {
    float d = distance_to(world.z);
    if (!orthographic && d <= near_distance) return std::nullopt;
    Vec2 local = rotate(world.xy() - position.xy(), -rotation);
    return viewport_center() + local * pixels_per_unit(d);
}

Vec3 ViewProjection::to_world(Vec2 screen, float plane_z) const {
    float scale = pixels_per_unit(distance_to(plane_z));
    if (scale <= 0) return {position.x, position.y, plane_z};
    Vec2 local = rotate((screen - viewport_center()) / scale, rotation);
    return {position.x + local.x, position.y + local.y, plane_z};
}

Ray ViewProjection::ray(Vec2 screen) const {
    if (orthographic) {
        Vec3 on_camera_plane = to_world(screen, position.z);
        return {on_camera_plane, {0, 0, 1}};
    }
    Vec3 far_point = to_world(screen, position.z + 1);
    return {position, (far_point - position).normalized()};
}

bool ViewProjection::sees(const Bounds& b) const {
    // The nearest face of the box shows the most, so test its corners' screen rectangle.
    float z = orthographic ? b.min.z : std::max(b.min.z, position.z + near_distance * 2);
    if (!orthographic && distance_to(b.max.z) <= near_distance) return false;
    if (rotation == 0) {
        // Unturned, two corners span the same screen rectangle the four would.
        float d = distance_to(z);
        if (!orthographic && d <= near_distance) return false;
        float k = pixels_per_unit(d);
        Vec2 centre = viewport_center();
        Vec2 lo = centre + (b.min.xy() - position.xy()) * k;
        Vec2 hi = centre + (b.max.xy() - position.xy()) * k;
        return viewport.overlaps({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
    }
    std::array<Vec3, 4> corners{Vec3{b.min.x, b.min.y, z}, Vec3{b.max.x, b.min.y, z},
                                Vec3{b.max.x, b.max.y, z}, Vec3{b.min.x, b.max.y, z}};
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (Vec3 c : corners) {
        auto p = to_screen(c);
        if (!p) return false;
        lo = {std::min(lo.x, p->x), std::min(lo.y, p->y)};
        hi = {std::max(hi.x, p->x), std::max(hi.y, p->y)};
    }
    return viewport.overlaps({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
}

}  // namespace engine
