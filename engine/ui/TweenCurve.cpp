#include "engine/ui/TweenCurve.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/FieldCodec.h"

namespace engine {

namespace {

float bounce_out(float t) {
    constexpr float k = 7.5625f, d = 2.75f;
    if (t < 1 / d) return k * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

}  // namespace

float ease(TweenMethod method, float t) {
    constexpr float pi = std::numbers::pi_v<float>;
    t = std::clamp(t, 0.0f, 1.0f);
    switch (method) {
        case TweenMethod::Linear:
            return t;
        case TweenMethod::EaseIn:
            return 1 - std::cos(t * pi * 0.5f);
        case TweenMethod::EaseOut:
            return std::sin(t * pi * 0.5f);
        case TweenMethod::EaseInOut:
            return 0.5f - 0.5f * std::cos(t * pi);
        case TweenMethod::BounceIn:
            return 1 - bounce_out(1 - t);
        case TweenMethod::BounceOut:
            return bounce_out(t);
    }
    return t;
}

ENGINE_ENUM(TweenMethod, {"Linear", TweenMethod::Linear}, {"EaseIn", TweenMethod::EaseIn},
            {"EaseOut", TweenMethod::EaseOut}, {"EaseInOut", TweenMethod::EaseInOut},
            {"BounceIn", TweenMethod::BounceIn}, {"BounceOut", TweenMethod::BounceOut});
ENGINE_ENUM(TweenStyle, {"Once", TweenStyle::Once}, {"Loop", TweenStyle::Loop},
            {"PingPong", TweenStyle::PingPong});

}  // namespace engine
