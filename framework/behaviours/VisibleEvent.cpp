/*
 * Forwards an object's visibility callbacks to two events until the application begins to quit;
 * Get returns the object's relay, adding it if needed, or null for a null object.
 */
#include "framework/behaviours/VisibleEvent.h"

#include "engine/core/TypeRegistry.h"

namespace dinosea {

VisibleEvent* VisibleEvent::Get(engine::GameObject* go) {
    if (!go) return nullptr;
    return go->get_or_add_component<VisibleEvent>();
}

void VisibleEvent::on_became_visible() {
    if (!quitting_ && !Event_BecameVisible.Empty()) Event_BecameVisible.Raise();
}

void VisibleEvent::on_became_invisible() {
    if (!quitting_ && !Event_BecameInvisible.Empty()) Event_BecameInvisible.Raise();
}

void VisibleEvent::on_app_quit() {
    quitting_ = true;
    set_enabled(false);
}

ENGINE_COMPONENT(VisibleEvent) {}

}  // namespace dinosea
