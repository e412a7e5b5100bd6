/*
 * Forwards each physics callback to the event of the same kind, with this component's object put
 * in front of the contact or collider. Handlers are added to the public events at run time; no
 * fields are registered for scene data.
 */
#include "framework/behaviours/Collider2DEvent.h"

#include "engine/core/TypeRegistry.h"

namespace dinosea {

// A null object gives null, so callers must check before adding handlers; repeated calls share one
// relay and its handlers.
Collider2DEvent* Collider2DEvent::Get(engine::GameObject* go) {
    if (!go) return nullptr;
    return go->get_or_add_component<Collider2DEvent>();
}

void Collider2DEvent::on_contact_begin(const engine::Contact& contact) {
    if (!Event_ColliderEnter2D.Empty()) Event_ColliderEnter2D.Raise(&game_object(), contact);
}
void Collider2DEvent::on_contact_stay(const engine::Contact& contact) {
    if (!Event_ColliderStay2D.Empty()) Event_ColliderStay2D.Raise(&game_object(), contact);
}
void Collider2DEvent::on_contact_end(const engine::Contact& contact) {
    if (!Event_ColliderExit2D.Empty()) Event_ColliderExit2D.Raise(&game_object(), contact);
}
void Collider2DEvent::on_trigger_enter(engine::Collider& other) {
    if (!Event_TriggerEnter2D.Empty()) Event_TriggerEnter2D.Raise(&game_object(), other);
}
void Collider2DEvent::on_trigger_stay(engine::Collider& other) {
    if (!Event_TriggerStay2D.Empty()) Event_TriggerStay2D.Raise(&game_object(), other);
}
void Collider2DEvent::on_trigger_exit(engine::Collider& other) {
    if (!Event_TriggerExit2D.Empty()) Event_TriggerExit2D.Raise(&game_object(), other);
}

ENGINE_COMPONENT(Collider2DEvent) {}

}  // namespace dinosea
