/*
 * Finds the rope and its first segment at start, then, once a touch has been seen, moves that
 * segment each frame to the pointer's place in the scene.
 */
#include "framework/behaviours/DragRopeWithMouse.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/GestureService.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"

namespace dinosea {

void DragRopeWithMouse::on_start() {
    if (!rope) rope = game_object().get_component<Rope>();
    if (rope && !firstSegment) firstSegment = rope->HoldFirstSegment();
}

void DragRopeWithMouse::on_frame() {
    if (!rope || !firstSegment) return;
    auto& engine = engine::Engine::current();
    // This stays set after the finger lifts, so the segment waits for the first touch but keeps
    // being moved to the pointer position afterwards.
    if (engine.service<engine::Input>().touch_count() > 0) m_PointerSeen = true;
    engine::Camera* camera = engine::Camera::main();
    if (!m_PointerSeen || !camera) return;
    engine::Vec2 pointer = engine.service<engine::GestureService>().primary_position();
    firstSegment->move_position(camera->screen_to_world(pointer, 0).xy());
}

ENGINE_COMPONENT(DragRopeWithMouse) {
    t.field("rope", &DragRopeWithMouse::rope);
    t.field("firstSegment", &DragRopeWithMouse::firstSegment);
}

}  // namespace dinosea
