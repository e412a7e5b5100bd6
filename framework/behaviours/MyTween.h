#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/ColorTween.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/RotationTween.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/TweenCurve.h"

namespace dinosea {

// Shortcuts that start one of the toolkit's tweens on an object from its value now to a target,
// on game time, after `delay`. The short forms run linearly once. A duration of 0 or less lands
// on the target at once and leaves the tween switched off.
class MyTween {
  public:
    using Method = engine::TweenMethod;
    using Style = engine::TweenStyle;

    // Local position.
    static engine::PositionTween& PositionPlay(engine::GameObject& go, float duration,
                                               engine::Vec3 position, float delay = 0) {
        return PositionPlay(go, duration, position, Method::Linear, Style::Once, delay);
    }
    static engine::PositionTween& PositionPlay(engine::GameObject& go, float duration,
                                               engine::Vec3 position, Method method, Style style,
                                               float delay = 0);

    // The z angle in degrees, interpolated from the angle now in [0, 360) to the target's, so
    // 350 to 10 turns the long way round.
    static engine::RotationTween& RotationPlay(engine::GameObject& go, float duration,
                                               float degrees, float delay = 0) {
        return RotationPlay(go, duration, degrees, Method::Linear, Style::Once, delay);
    }
    static engine::RotationTween& RotationPlay(engine::GameObject& go, float duration,
                                               float degrees, Method method, Style style,
                                               float delay = 0);

    static engine::ScaleTween& ScalePlay(engine::GameObject& go, float duration, engine::Vec3 scale,
                                         float delay = 0) {
        return ScalePlay(go, duration, scale, Method::Linear, Style::Once, delay);
    }
    static engine::ScaleTween& ScalePlay(engine::GameObject& go, float duration, engine::Vec3 scale,
                                         Method method, Style style, float delay = 0);

    static engine::ColorTween& ColorPlay(engine::GameObject& go, float duration,
                                         engine::Color color, float delay = 0) {
        return ColorPlay(go, duration, color, Method::Linear, Style::Once, delay);
    }
    static engine::ColorTween& ColorPlay(engine::GameObject& go, float duration,
                                         engine::Color color, Method method, Style style,
                                         float delay = 0);

    static engine::AlphaTween& AlphaPlay(engine::GameObject& go, float duration, float alpha,
                                         float delay = 0) {
        return AlphaPlay(go, duration, alpha, Method::Linear, Style::Once, delay);
    }
    static engine::AlphaTween& AlphaPlay(engine::GameObject& go, float duration, float alpha,
                                         Method method, Style style, float delay = 0);
};

}  // namespace dinosea
