/*
 * Turns an object about z; apply() ignores x and y of `from` and `to`. Angles are blended as plain
 * numbers, so 350 to 10 turns back by 340 degrees.
 */
#include "engine/ui/RotationTween.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

RotationTween& RotationTween::begin(GameObject& object, float duration, Vec3 to) {
    return restart_towards<RotationTween>(object, duration, to);
}

void RotationTween::apply(float eased) {
    transform().set_local_rotation(lerp(from.z, to.z, eased));
}

ENGINE_COMPONENT_NAMED(engine::RotationTween, "RotationTween", RotationTween) {
    t.base<TweenComponent>();
    t.field("from", &RotationTween::from);
    t.field("to", &RotationTween::to);
}

}  // namespace engine
