/*
 * Finds or adds an object's listener; constructing one also requests the UiInput service that
 * dispatches touches, unless no engine is current.
 */
#include "engine/ui/TapListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiInput.h"

namespace engine {

TapListener& TapListener::get(GameObject& object) {
    return *object.get_or_add_component<TapListener>();
}

TapListener::TapListener() {
    if (Engine* e = Engine::current_or_null()) e->service<UiInput>();
}

ENGINE_COMPONENT_NAMED(engine::TapListener, "TapListener", TapListener) {}

}  // namespace engine
