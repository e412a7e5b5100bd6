#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Curves from 0 at t = 0 to 1 at t = 1; back and elastic overshoot on the way.
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The curve a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t in 0..1 (clamped).
float evaluate(Ease ease, float t);

// By the enumerator's name ("OutQuad"); nothing for an unknown name.
std::optional<Ease> ease_from_name(std::string_view name);
std::string_view ease_name(Ease ease);

}  // namespace engine
