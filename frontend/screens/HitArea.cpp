/*
 * Switches the listener and every collider on the object itself, not on its children. IsEnabled
 * asks the listener alone, so an object with only colliders reads as off.
 */
#include "frontend/screens/HitArea.h"

#include "engine/physics/Collider.h"
#include "engine/ui/TapListener.h"

namespace dinosea {

void HitArea::SetEnabled(engine::GameObject& object, bool enabled) {
    if (auto* listener = object.get_component<engine::TapListener>())
        listener->set_enabled(enabled);
    for (auto* collider : object.get_components<engine::Collider>()) collider->set_enabled(enabled);
}

bool HitArea::IsEnabled(const engine::GameObject& object) {
    auto* listener = object.get_component<engine::TapListener>();
    return listener && listener->enabled();
}

}  // namespace dinosea
