/*
 * Plays a tint from one colour to another. Each step writes a full colour without reading the
 * current one, so tint changes made elsewhere between steps are overwritten.
 */
#include "engine/ui/ColorTween.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/TintTarget.h"

namespace engine {

ColorTween& ColorTween::begin(GameObject& object, float duration, Color to) {
    return restart_towards<ColorTween>(object, duration, to);
}

Color ColorTween::value() const {
    return read_tint(game_object()).value_or(Color::white());
}

void ColorTween::apply(float eased) {
    write_tint(game_object(), lerp(from, to, eased));
}

ENGINE_COMPONENT_NAMED(engine::ColorTween, "ColorTween", ColorTween) {
    t.base<TweenComponent>();
    t.field("from", &ColorTween::from);
    t.field("to", &ColorTween::to);
}

}  // namespace engine
