/*
 * Moves an object along a straight line in local or world space; the `world` flag picks the space
 * for both reading the start and writing each step.
 */
#include "engine/ui/PositionTween.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

PositionTween& PositionTween::begin(GameObject& object, float duration, Vec3 to, bool world) {
    PositionTween& tween = restart<PositionTween>(object, duration);
    // Set before value() is called, which reads it: with a stale flag the start would come from
    // the other space.
    tween.world = world;
    tween.from = tween.value();
    tween.to = to;
    tween.start_now();
    return tween;
}

Vec3 PositionTween::value() const {
    return world ? transform().position() : transform().local_position();
}

void PositionTween::apply(float eased) {
    Vec3 p = lerp(from, to, eased);
    if (world)
        transform().set_position(p);
    else
        transform().set_local_position(p);
}

ENGINE_COMPONENT_NAMED(engine::PositionTween, "PositionTween", PositionTween) {
    t.base<TweenComponent>();
    t.field("from", &PositionTween::from);
    t.field("to", &PositionTween::to);
    t.field("world", &PositionTween::world);
}

}  // namespace engine
