/*
 * Starts a toolkit tween of the wanted kind and then passes it through settle, which gives all
 * five kinds the same treatment of curve, style, delay and clock. The tween comes back by
 * reference, so a caller can adjust it further.
 */
#include "framework/behaviours/MyTween.h"

namespace dinosea {

namespace {

// All four settings are written on every call, so whatever the tween held for them before is
// replaced.
template <class T>
T& settle(T& tween, MyTween::Method method, MyTween::Style style, float delay) {
    tween.method = method;
    tween.style = style;
    tween.ignore_time_scale = false;
    tween.delay = delay;
    return tween;
}

}  // namespace

engine::PositionTween& MyTween::PositionPlay(engine::GameObject& go, float duration,
                                             engine::Vec3 position, Method method, Style style,
                                             float delay) {
    return settle(engine::PositionTween::begin(go, duration, position), method, style, delay);
}

engine::RotationTween& MyTween::RotationPlay(engine::GameObject& go, float duration, float degrees,
                                             Method method, Style style, float delay) {
    // The target is normalised like the start angle, so -90 becomes 270, and from 0 the object
    // turns 270 degrees forwards instead of 90 back. A target of 370 becomes 10, not one turn
    // more.
    engine::Vec3 to{0, 0, engine::normalize_degrees(degrees)};
    return settle(engine::RotationTween::begin(go, duration, to), method, style, delay);
}

engine::ScaleTween& MyTween::ScalePlay(engine::GameObject& go, float duration, engine::Vec3 scale,
                                       Method method, Style style, float delay) {
    return settle(engine::ScaleTween::begin(go, duration, scale), method, style, delay);
}

engine::ColorTween& MyTween::ColorPlay(engine::GameObject& go, float duration, engine::Color color,
                                       Method method, Style style, float delay) {
    return settle(engine::ColorTween::begin(go, duration, color), method, style, delay);
}

engine::AlphaTween& MyTween::AlphaPlay(engine::GameObject& go, float duration, float alpha,
                                       Method method, Style style, float delay) {
    return settle(engine::AlphaTween::begin(go, duration, alpha), method, style, delay);
}

}  // namespace dinosea
