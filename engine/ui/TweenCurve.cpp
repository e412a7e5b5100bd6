/*
 * Translates a tween component's method into a curve of the tween library and evaluates it there.
 * The enum tables at the end pair each method and style with a text name.
 */
#include "engine/ui/TweenCurve.h"

#include "engine/core/FieldCodec.h"
#include "engine/tween/Ease.h"

namespace engine {

namespace {

// The tween components' methods are curves of the tween library under their own names.
Ease curve_of(TweenMethod method) {
    // Linear breaks out to the final return, which also catches a value outside the enum. With no
    // default label, compilers can warn when a new method lacks a case.
    switch (method) {
        case TweenMethod::EaseIn:
            return Ease::InSine;
        case TweenMethod::EaseOut:
            return Ease::OutSine;
        case TweenMethod::EaseInOut:
            return Ease::InOutSine;
        case TweenMethod::BounceIn:
            return Ease::InBounce;
        case TweenMethod::BounceOut:
            return Ease::OutBounce;
        case TweenMethod::Linear:
            break;
    }
    return Ease::Linear;
}

}  // namespace

// Holds no state, so equal arguments give equal results and a tween may sample in any order.
float ease(TweenMethod method, float t) {
    return evaluate(curve_of(method), t);
}

ENGINE_ENUM(TweenMethod, {"Linear", TweenMethod::Linear}, {"EaseIn", TweenMethod::EaseIn},
            {"EaseOut", TweenMethod::EaseOut}, {"EaseInOut", TweenMethod::EaseInOut},
            {"BounceIn", TweenMethod::BounceIn}, {"BounceOut", TweenMethod::BounceOut});
ENGINE_ENUM(TweenStyle, {"Once", TweenStyle::Once}, {"Loop", TweenStyle::Loop},
            {"PingPong", TweenStyle::PingPong});

}  // namespace engine
