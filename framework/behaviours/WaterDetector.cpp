/*
 * Passes a body's entry into and exit from the trigger alike to the parent's Water, as a splash at
 * this strip's local x with the body's current velocity.
 */
#include "framework/behaviours/WaterDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "framework/behaviours/Water.h"

namespace dinosea {

void WaterDetector::on_start() {
    if (auto* parent = game_object().parent()) m_Water = parent->get_component<Water>();
}

void WaterDetector::on_trigger_enter(engine::Collider& other) {
    Crossed(other);
}

void WaterDetector::on_trigger_exit(engine::Collider& other) {
    Crossed(other);
}

void WaterDetector::Crossed(engine::Collider& other) {
    // The parent is looked up again while no Water is held, so a crossing before on_start can
    // still count.
    if (!m_Water) on_start();
    engine::Body* body = other.attached_body();
    if (!body || !m_Water) return;
    m_Water->Splash(transform().local_position().x, body->velocity());
}

ENGINE_COMPONENT(WaterDetector) {}

}  // namespace dinosea
