/*
 * Decides whether a body has usable buoyancy values and registers the fields that a scene can set.
 */
#include "framework/behaviours/FloatingObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace dinosea {

bool FloatingObject::CanFloat() {
    // Tested afresh on each call, so a body whose values are corrected later floats from then on.
    // A NaN fails the comparison too and counts as unusable.
    if (_Density > 0 && _Size.y > 0) return true;
    // The flag is never cleared, so a caller that asks every frame logs one line for this
    // component.
    if (!warned_) {
        engine::Log::warning("FloatingObject on " + game_object().path() +
                             " needs a positive _Density and _Size.y; it does not float");
        warned_ = true;
    }
    return false;
}

ENGINE_COMPONENT(FloatingObject) {
    t.field("_Center", &FloatingObject::_Center);
    t.field("_Size", &FloatingObject::_Size);
    t.field("_Density", &FloatingObject::_Density);
    t.field("_SinikDepth", &FloatingObject::_SinikDepth);
    t.field("_FixRotation", &FloatingObject::_FixRotation);
    t.field("useSway", &FloatingObject::useSway);
    t.field("_SwayRange", &FloatingObject::_SwayRange);
    t.field("_SwaySpeed", &FloatingObject::_SwaySpeed);
}

}  // namespace dinosea
