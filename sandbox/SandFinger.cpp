/*
 * Reads the engine's touch list afresh on each call and keeps no state: the touch with the lowest
 * finger number is the one followed, and its pixel position goes through the main camera to a
 * world point.
 */
#include "sandbox/SandFinger.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace dinosea {

namespace {

const engine::Touch* first_touch() {
    const auto& touches = engine::Engine::current().service<engine::Input>().touches();
    auto it = std::min_element(touches.begin(), touches.end(),
                               [](const auto& a, const auto& b) { return a.finger < b.finger; });
    return it == touches.end() ? nullptr : &*it;
}

}  // namespace

int SandFinger::Count() {
    const auto& touches = engine::Engine::current().service<engine::Input>().touches();
    return static_cast<int>(std::count_if(touches.begin(), touches.end(), [](const auto& t) {
        // An ended touch may still be in the list; it is not counted, but first_touch() can still
        // return it.
        return t.phase != engine::TouchPhase::Ended;
    }));
}

bool SandFinger::Down() {
    return Count() > 0;
}

engine::Vec2 SandFinger::ScreenPos() {
    const engine::Touch* t = first_touch();
    return t ? t->position : engine::Vec2{};
}

engine::Vec2 SandFinger::ScreenToWorld(engine::Vec2 pixels) {
    engine::Vec3 w = engine::Camera::main_plane_point(pixels);
    return {w.x, w.y};
}

engine::Vec2 SandFinger::WorldPos() {
    return ScreenToWorld(ScreenPos());
}

}  // namespace dinosea
