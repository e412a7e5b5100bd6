/*
 * Breaks a tree apart at the turtle's first touch: its own colliders go off, and each direct child
 * with a body is thrown and spun. broken_ is set before anything else, so further touches do
 * nothing.
 */
#include "levels/turtle/StrickTree.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"
#include "levels/turtle/TurtleTouch.h"

namespace dinosea {

namespace {
constexpr engine::Vec2 kBreakForce{200, 50};
constexpr float kBreakTorque = 100;
}  // namespace

void StrickTree::on_trigger_enter(engine::Collider& other) {
    if (broken_ || !IsTurtleTouch(other.game_object())) return;
    broken_ = true;
    // The delayed call holds its own copy of the name.
    std::string clip = audioName;
    App::MgrTool().YieldMethod(
        0.1f, [clip] { App::MgrAudio().Play(clip, false, 1, 1); }, this);
    for (auto* own : game_object().get_components<engine::Collider>()) own->set_enabled(false);
    for (engine::GameObject* piece : game_object().children()) {
        auto* body = piece->get_component<engine::Body>();
        if (!body) continue;
        // Must come before the force and torque, which move only dynamic bodies.
        body->set_body_type(engine::BodyType::dynamic);
        body->add_force(kBreakForce);
        body->add_torque(kBreakTorque);
    }
}

ENGINE_COMPONENT(StrickTree) {
    t.field("audioName", &StrickTree::audioName);
}

}  // namespace dinosea
