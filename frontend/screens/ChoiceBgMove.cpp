/*
 * Moves the strip by moveSpeed scaled to the fixed step, after first checking whether it has to
 * wrap.
 */
#include "frontend/screens/ChoiceBgMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace dinosea {

void ChoiceBgMove::on_physics_step() {
    engine::Vec3 p = transform().position();
    // Only leftward travel can trigger this, so moveSpeed must be negative. The jump keeps y but
    // sets z to 0.
    if (p.x < climpX) transform().set_position({rightX, p.y, 0});
    transform().translate_local({moveSpeed * engine::Time::fixed_delta(), 0});
}

ENGINE_COMPONENT(ChoiceBgMove) {
    t.field("moveSpeed", &ChoiceBgMove::moveSpeed);
    t.field("climpX", &ChoiceBgMove::climpX);
    t.field("rightX", &ChoiceBgMove::rightX);
}

}  // namespace dinosea
