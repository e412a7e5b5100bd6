/*
 * Computes easing curves and translates between them and their names. evaluate() clamps t, splits
 * the enum value into a family and a variant, and derives the variant from the family's "in" form
 * in in_curve(). kNames serves both name lookups and also fills the enum table used for data. The
 * arithmetic relies on enumerator order, so a new family needs In, Out and InOut in a row, plus
 * entries in in_curve() and kNames.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"

namespace engine {
namespace {

constexpr float kBack = 1.70158f;

// Four parabolas that meet at height 1. Since n is d squared, the first reaches n / d^2 = 1 at t =
// 1/d; the second is 0.25 + 0.75 = 1 at t = 2/d. Changing one constant alone opens a jump between
// arcs.
float out_bounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    auto arc = [&](float centre, float floor) { return n * (t - centre) * (t - centre) + floor; };
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) return arc(1.5f / d, 0.75f);
    if (t < 2.5f / d) return arc(2.25f / d, 0.9375f);
    return arc(2.625f / d, 0.984375f);
}

// The formula gives about -0.0005 at t = 0, so both ends are returned exactly.
float in_elastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    return -std::pow(2.0f, 10.0f * t - 10.0f) *
           std::sin((10.0f * t - 10.75f) * (2.0f * kPi / 3.0f));
}

// Without the check the curve would start at 2^-10, about 0.001, instead of 0.
float in_expo(float t) {
    return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
}
float in_circ(float t) {
    return 1.0f - std::sqrt(1.0f - t * t);
}
// Dips to about -0.1 near t = 0.42 before climbing to 1; a larger kBack deepens the dip.
float in_back(float t) {
    return (kBack + 1.0f) * t * t * t - kBack * t * t;
}
float in_sine(float t) {
    return 1.0f - std::cos(t * kPi / 2.0f);
}
// Bounce is the one family written in its "out" form; evaluate() mirrors this again for OutBounce
// and so gets out_bounce back.
float in_bounce(float t) {
    return 1.0f - out_bounce(1.0f - t);
}

// Every curve family is written once as its "in" form; "out" mirrors it, "in-out" joins both.
float in_curve(Ease family, float t) {
    switch (family) {
        case Ease::InQuad:
            return t * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::InSine:
            return in_sine(t);
        case Ease::InExpo:
            return in_expo(t);
        case Ease::InCirc:
            return in_circ(t);
        case Ease::InBack:
            return in_back(t);
        case Ease::InElastic:
            return in_elastic(t);
        case Ease::InBounce:
            return in_bounce(t);
        default:
            return t;
    }
}

// The size must match the list: spare slots would become Linear with an empty name.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames = {{
    {Ease::Linear, "Linear"},           {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},         {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},         {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},   {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},       {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},         {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},   {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},         {Ease::InOutSine, "InOutSine"},
    {Ease::InExpo, "InExpo"},           {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},     {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},         {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},           {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},     {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},   {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},       {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float evaluate(Ease ease, float t) {
    t = clamp01(t);
    if (ease == Ease::Linear) return t;
    // Enumerators come in threes after Linear: In, Out, InOut of one family.
    int index = static_cast<int>(ease) - 1;
    // Integer division drops the variant. InOutCubic is 6, so index is 5, 5 / 3 * 3 is 3 and the
    // family is 4, InCubic; 5 % 3 = 2 selects the in-out case.
    Ease family = static_cast<Ease>(1 + index / 3 * 3);
    switch (index % 3) {
        case 0:
            return in_curve(family, t);
        case 1:
            // Turns the curve half round: OutQuad at 0.25 is 1 - 0.75^2 = 0.4375.
            return 1.0f - in_curve(family, 1.0f - t);
        default:
            // Each half runs the family at double speed and half height, meeting at 0.5: InOutQuad
            // gives 0.125 at 0.25 and 0.875 at 0.75.
            return t < 0.5f ? 0.5f * in_curve(family, 2.0f * t)
                            : 1.0f - 0.5f * in_curve(family, 2.0f - 2.0f * t);
    }
}

// Data names a curve by its enumerator's name.
[[maybe_unused]] const bool kEaseNamesForData = [] {
    // Runs during static initialisation, whose order across source files is not fixed, so other
    // static initialisers cannot count on these names.
    auto& table = EnumNames<Ease>::table();
    for (const auto& [ease, text] : kNames)
        table.emplace_back(std::string(text), static_cast<int>(ease));
    return true;
}();

std::optional<Ease> ease_from_name(std::string_view name) {
    for (const auto& [ease, text] : kNames)
        if (text == name) return ease;
    return std::nullopt;
}

std::string_view ease_name(Ease ease) {
    for (const auto& [e, text] : kNames)
        if (e == ease) return text;
    // A value outside the enum still yields a name that ease_from_name() accepts.
    return "Linear";
}

}  // namespace engine
