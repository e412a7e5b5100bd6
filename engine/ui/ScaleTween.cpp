/*
 * Eases an object's local scale to a target: begin() captures the present scale and starts play,
 * and the base class then feeds eased factors to apply().
 */
#include "engine/ui/ScaleTween.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

ScaleTween& ScaleTween::begin(GameObject& object, float duration, Vec3 to) {
    return restart_towards<ScaleTween>(object, duration, to);
}

void ScaleTween::apply(float eased) {
    transform().set_local_scale(lerp(from, to, eased));
}

ENGINE_COMPONENT_NAMED(engine::ScaleTween, "ScaleTween", ScaleTween) {
    t.base<TweenComponent>();
    t.field("from", &ScaleTween::from);
    t.field("to", &ScaleTween::to);
}

}  // namespace engine
