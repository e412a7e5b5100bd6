#include "framework/behaviours/DragObject.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/TapListener.h"
#include "engine/ui/UiInput.h"

namespace dinosea {

namespace {

const engine::TouchContext& current_touch() {
    return engine::Engine::current().service<engine::UiInput>().current_touch();
}

}  // namespace

void DragObject::on_create() {
    auto& listener = engine::TapListener::get(game_object());
    listener.on_press.add(this, [this](engine::GameObject&, bool down) { OnPress(down); });
    listener.on_drag.add(this, [this](engine::GameObject&, engine::Vec2 d) { OnDrag(d); });
}

void DragObject::on_enable() {
    m_Transform = &transform();
}

// Disabling forgets where the drag was, not who holds the piece: the next drag after
// enabling starts afresh with the same finger.
void DragObject::on_disable() {
    m_Started = false;
}

void DragObject::OnPress(bool pressed) {
    const engine::TouchContext& touch = current_touch();
    if (pressed) {
        if (m_Pressed) return;
        m_TouchID = touch.finger;
        m_Started = false;
        m_Pressed = true;
        // Cameras turn about z only, so the plane facing the camera is z = const.
        m_PlanePoint = touch.world_point;
        return;
    }
    if (m_Pressed && touch.finger == m_TouchID) m_Pressed = false;
}

// The toolkit already judges a click by the finger's movement, so a drag never also taps.
bool DragObject::DragOffset(engine::Vec3& offset) {
    const engine::TouchContext& touch = current_touch();
    if (!m_Pressed || touch.finger != m_TouchID || !enabled()) return false;
    engine::Camera* camera = touch.camera ? touch.camera.get() : engine::Camera::main();
    if (!camera) return false;
    engine::Ray ray = camera->screen_ray(touch.screen_position);
    if (std::fabs(ray.direction.z) < 1e-6f) return false;
    float along = (m_PlanePoint.z - ray.origin.z) / ray.direction.z;
    if (along < 0) return false;
    engine::Vec3 hit = ray.origin + ray.direction * along;
    _CurrentPos = hit;
    offset = hit - m_LastPos;
    m_LastPos = hit;
    if (!m_Started) {
        m_Started = true;
        offset = {};
    }
    if (offset.x != 0 || offset.y != 0) {
        engine::Vec2 local = transform().inverse_transform_direction(offset.xy());
        local = {local.x * _DragScale.x, local.y * _DragScale.y};
        offset = engine::Vec3(transform().transform_direction(local), 0);
    }
    return true;
}

void DragObject::OnDrag(engine::Vec2 /*delta*/) {
    engine::Vec3 offset;
    if (DragOffset(offset)) transform().translate(offset);
}

ENGINE_COMPONENT(DragObject) {
    t.field("_DragScale", &DragObject::_DragScale);
    t.field("_CurrentPos", &DragObject::_CurrentPos);
}

}  // namespace dinosea
