/*
 * Checks the easing curves as pure functions of progress from 0 to 1. Two tests walk the enum by
 * its integer values, so they rely on its order: from 1 on it holds families of three, In, Out and
 * InOut. Rules shared by the curves are checked over these ranges, and a table pins single values
 * to the formulas.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Upper bound of the loops below; a curve added after it in the enum would go untested.
constexpr Ease kLast = Ease::InOutBounce;

std::vector<Ease> all_eases() {
    std::vector<Ease> out;
    for (int i = 0; i <= static_cast<int>(kLast); ++i) out.push_back(static_cast<Ease>(i));
    return out;
}

}  // namespace

TEST(Ease, EveryCurveRunsFromZeroToOneAndKnowsItsName) {
    for (Ease e : all_eases()) {
        std::string name(ease_name(e));
        EXPECT_NEAR(evaluate(e, 0.0f), 0.0f, 1e-5f) << name;
        EXPECT_NEAR(evaluate(e, 1.0f), 1.0f, 1e-5f) << name;
        EXPECT_EQ(ease_from_name(name), e) << name;
    }
    EXPECT_FALSE(ease_from_name("OutQuadd"));
}

TEST(Ease, OutMirrorsInAndInOutIsSymmetric) {
    for (int family = 1; family < static_cast<int>(kLast); family += 3) {
        auto in = static_cast<Ease>(family), out = static_cast<Ease>(family + 1),
             in_out = static_cast<Ease>(family + 2);
        for (float t : {0.1f, 0.3f, 0.5f, 0.8f}) {
            EXPECT_NEAR(evaluate(out, t), 1.0f - evaluate(in, 1.0f - t), 1e-5f) << ease_name(out);
            EXPECT_NEAR(evaluate(in_out, t), 1.0f - evaluate(in_out, 1.0f - t), 1e-5f)
                << ease_name(in_out);
            // The first half of InOut is the In curve at half size: for the quad family at t =
            // 0.3, 2 * 0.15 * 0.15 = 0.045 = 0.09 / 2.
            EXPECT_NEAR(evaluate(in_out, t / 2), evaluate(in, t) / 2, 1e-5f) << ease_name(in_out);
        }
    }
}

TEST(Ease, KnownShapes) {
    // Values worked out by hand: InSine at 1/3 is 1 - cos(30 degrees) = 0.1339746, and InCirc at
    // 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},       {Ease::InCubic, 0.5f, 0.125f},
        {Ease::InQuint, 0.5f, 0.03125f},    {Ease::InSine, 1.0f / 3, 0.1339746f},
        {Ease::OutBounce, 1 / 2.75f, 1.0f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.6f, 0.2f},         {Ease::Linear, 1.5f, 1.0f},  // clamped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(evaluate(c.ease, c.t), c.expected, 1e-5f) << ease_name(c.ease) << " at " << c.t;
    EXPECT_LT(evaluate(Ease::InBack, 0.2f), 0.0f) << "back pulls back first";
    float highest = 0;
    for (float t = 0; t <= 1.0f; t += 0.01f)
        highest = std::max(highest, evaluate(Ease::OutElastic, t));
    EXPECT_GT(highest, 1.0f) << "elastic overshoots";
}
