/*
 * Plays a tint's alpha over time; each step reads the current tint, replaces its alpha and writes
 * the whole back, so changes made elsewhere to the other channels survive.
 */
#include "engine/ui/AlphaTween.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/TintTarget.h"

namespace engine {

AlphaTween& AlphaTween::begin(GameObject& object, float duration, float to) {
    return restart_towards<AlphaTween>(object, duration, to);
}

float AlphaTween::value() const {
    auto tint = read_tint(game_object());
    return tint ? tint->a : 1.0f;
}

void AlphaTween::apply(float eased) {
    auto tint = read_tint(game_object());
    // Without a tint there is nothing to write back.
    if (!tint) return;
    tint->a = lerp(from, to, eased);
    write_tint(game_object(), *tint);
}

ENGINE_COMPONENT_NAMED(engine::AlphaTween, "AlphaTween", AlphaTween) {
    t.base<TweenComponent>();
    t.field("from", &AlphaTween::from);
    t.field("to", &AlphaTween::to);
}

}  // namespace engine
