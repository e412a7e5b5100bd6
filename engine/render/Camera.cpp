/*
 * Chooses which cameras draw and in what order, and converts between screen pixels and world
 * points. The main camera is looked up through the same depth-sorted list, which is gathered and
 * sorted again on each call. Conversions build a new ViewProjection from the transform, the public
 * fields and the current screen size, so nothing has to be refreshed after a field changes.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/AttachedComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

const std::vector<Camera*>& attached_cameras() {
    static AttachedComponents<Camera> cameras;
    return cameras.in(Engine::current());
}

}  // namespace

std::vector<Camera*> Camera::all_by_depth() {
    std::vector<Camera*> cameras;
    for (Camera* cam : attached_cameras())
        if (cam->is_active_and_enabled()) cameras.push_back(cam);
    // The sort must be stable: cameras of equal depth keep their order in the attached list, and
    // so their drawing order.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

Camera* Camera::main() {
    auto cameras = all_by_depth();
    // With several tagged cameras, the one of lowest depth wins.
    for (Camera* c : cameras)
        if (c->game_object().compare_tag("MainCamera")) return c;
    return cameras.empty() ? nullptr : cameras.front();
}

int Camera::screen_width() {
    return Engine::current().service<RenderSystem>().screen_size().width;
}

int Camera::screen_height() {
    return Engine::current().service<RenderSystem>().screen_size().height;
}

bool Camera::sees_layer(int layer) const {
    // Shifting by a negative count or by 32 is undefined, so the range is checked first. A mask of
    // 5 passes layers 0 and 2 only.
    if (layer < 0 || layer > 31) return false;
    return (static_cast<unsigned>(culling_mask) >> layer) & 1u;
}

ScreenRect Camera::pixel_viewport() const {
    auto w = static_cast<float>(screen_width());
    auto h = static_cast<float>(screen_height());
    // On a 1280 by 720 screen, min (0.5, 0) and size (0.5, 1) give x 640, y 0, width 640, height
    // 720.
    return {viewport_min.x * w, viewport_min.y * h, viewport_size.x * w, viewport_size.y * h};
}

float Camera::aspect() const {
    ScreenRect v = pixel_viewport();
    // A viewport without height would divide by zero, so it counts as square.
    return v.height > 0 ? v.width / v.height : 1.0f;
}

ViewProjection Camera::view() const {
    ViewProjection v;
    v.position = transform().position();
    v.rotation = transform().rotation();
    v.orthographic = orthographic;
    v.size = size;
    v.field_of_view = field_of_view;
    v.viewport = pixel_viewport();
    return v;
}

Vec3 Camera::main_plane_point(Vec2 pixel) {
    Camera* camera = main();
    if (!camera) return {pixel.x, pixel.y, 0};
    Vec3 p = camera->screen_to_world(pixel, 0);
    return {p.x, p.y, 0};
}

Vec3 Camera::screen_to_world(Vec2 pixel, float plane_z) const {
    return view().to_world(pixel, plane_z);
}

Vec3 Camera::world_to_screen(Vec3 world) const {
    ViewProjection v = view();
    float distance = world.z - v.position.z;
    auto p = v.to_screen(world);
    // An unprojectable point gets the viewport's centre, so x and y alone don't reveal the
    // failure; the distance keeps its sign.
    if (!p)
        return {v.viewport.x + v.viewport.width / 2, v.viewport.y + v.viewport.height / 2,
                distance};
    return {p->x, p->y, distance};
}

Ray Camera::screen_ray(Vec2 pixel) const {
    return view().ray(pixel);
}

ENGINE_COMPONENT_NAMED(engine::Camera, "Camera", Camera) {
    t.field("orthographic", &Camera::orthographic);
    t.field("size", &Camera::size);
    t.field("field_of_view", &Camera::field_of_view);
    t.field("depth", &Camera::depth);
    t.field("culling_mask", &Camera::culling_mask);
    t.field("viewport_min", &Camera::viewport_min);
    t.field("viewport_size", &Camera::viewport_size);
    t.field("clear", &Camera::clear);
    t.field("background", &Camera::background);
}

}  // namespace engine
