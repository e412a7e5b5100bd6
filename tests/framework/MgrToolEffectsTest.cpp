/*
 * Checks the scale pulses, the reward flight and Clear of the tool behind App::MgrTool(), all in
 * simulated time. Each test starts a Harness, creates objects, triggers effects and steps frames,
 * then reads transforms and callback counters. peak_scale samples after every step, so it catches
 * a pulse that has come and gone, whereas run_for followed by scale_x sees only the end state.
 * Waits add up within a test, so changing one of them shifts the moment of the checks after it.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "framework/app/App.h"
#include "framework/managers/MgrTool.h"

using dinosea::App;
using engine::GameObject;
using engine::Vec3;
using engine::testing::Harness;

namespace {

float scale_x(GameObject* g) {
    return g->transform().local_scale().x;
}

// Steps until `seconds` have passed and records the largest x scale seen.
float peak_scale(Harness& h, GameObject* g, float seconds) {
    // Starting from the current scale gives a still object its resting scale as peak, not zero.
    float peak = scale_x(g);
    double end = engine::Time::now() + seconds;
    while (engine::Time::now() < end) {
        h.step();
        peak = std::max(peak, scale_x(g));
    }
    return peak;
}

}  // namespace

TEST(MgrToolShake, ReturnsToItsScaleAndIgnoresTheSameObjectWithinHalfASecond) {
    Harness h;
    auto* a = GameObject::create("a");
    auto* b = GameObject::create("b");
    a->transform().set_local_scale({2, 2, 1});
    auto& tool = App::MgrTool();
    tool.TweenShake(a, 0);
    tool.TweenShake(b, 0);  // another object in the same frame runs as well
    // The start scale of 2 times 1.3 gives 2.6; the tolerance covers a peak that falls between two
    // sampled frames.
    EXPECT_NEAR(peak_scale(h, a, 0.3f), 2.6f, 0.05f) << "peaks at 1.3 times its scale";
    EXPECT_GT(scale_x(b), 1.0f);
    tool.TweenShake(a, 0);  // 0.3 s after the first: ignored
    h.run_for(0.2f);
    EXPECT_FLOAT_EQ(scale_x(a), 2.0f) << "the shake lasts 0.45 s and ends where it started";
    tool.TweenShake(a, 0);  // 0.5 s after the first: runs again
    // 2.2 lies above the resting 2, so only a newly started pulse can pass this.
    EXPECT_GT(peak_scale(h, a, 0.2f), 2.2f);
    h.run_for(0.5f);
    EXPECT_FLOAT_EQ(scale_x(a), 2.0f);
}

TEST(MgrToolShake, ARepeatDuringTheDelayIsIgnoredAlthoughTheShakeHasNotBegun) {
    Harness h;
    auto* a = GameObject::create("a");
    auto& tool = App::MgrTool();
    tool.TweenShake(a, 1.0f);
    h.run_for(0.4f);
    tool.TweenShake(a, 0);
    // 0.4 s plus 0.55 s ends at 0.95 s, just short of the first call's delay. Had the second call,
    // which has no delay, been accepted, it would show up here.
    EXPECT_FLOAT_EQ(peak_scale(h, a, 0.55f), 1.0f) << "nothing moves before the delay is over";
    // Covers 0.95 s to 1.25 s, when the first call's shake is under way.
    EXPECT_GT(peak_scale(h, a, 0.3f), 1.2f);
}

TEST(MgrToolPress, ShrinksForATenthOfASecondThenReturns) {
    Harness h;
    auto* a = GameObject::create("a");
    App::MgrTool().TweenPress(a, 0.2f, 0.9f);
    h.run_for(0.1f);
    EXPECT_LT(scale_x(a), 1.0f);
    EXPECT_GT(scale_x(a), 0.9f) << "turned back before it completes";
    h.run_for(0.25f);
    EXPECT_FLOAT_EQ(scale_x(a), 1.0f);
}

TEST(MgrToolPulses, OverlappingPulsesNeverLeaveTheObjectAtAWrongScale) {
    // Shakes of A, B, A within half a second, and presses on top of a running press, used to read
    // their start scale from the middle of another pulse.
    Harness h;
    auto* a = GameObject::create("a");
    auto* b = GameObject::create("b");
    auto& tool = App::MgrTool();
    tool.TweenShake(a, 0);
    h.run_for(0.1f);
    tool.TweenShake(b, 0);
    tool.TweenShake(a, 0);  // a is no longer the last one shaken, so this runs
    h.run_for(0.05f);
    // Starts while the second shake of a is still running, so the scale at this moment is not a
    // value to return to.
    tool.TweenPress(a, 0.3f, 0.8f);
    h.run_for(0.05f);
    tool.TweenPress(a, 0.3f, 0.8f);
    // Long enough for the pulses started at 0, 0.1, 0.15 and 0.2 s to end.
    h.run_for(1.5f);
    EXPECT_FLOAT_EQ(scale_x(a), 1.0f);
    EXPECT_FLOAT_EQ(scale_x(b), 1.0f);
}

TEST(MgrToolReward, FliesIntoTheTargetWhileHoppingAndThenCallsBack) {
    Harness h;
    auto* target = GameObject::create("target");
    target->transform().set_position({10, 0, 0});
    auto* reward = GameObject::create("reward");
    auto* icon = GameObject::create("icon", reward);
    int done = 0;
    App::MgrTool().CollectionAnimation(target, reward, icon, 5, 1, 0, [&] { ++done; });
    h.run_for(0.5f);
    EXPECT_EQ(reward->parent(), target);
    EXPECT_NEAR(icon->transform().local_position().y, 5, 0.3f) << "top of the hop at half time";
    EXPECT_EQ(done, 0);
    // Brings the total to 1.05 s, just past the one-second flight.
    h.run_for(0.55f);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(reward->transform().position().x, 10, 1e-3f);
    EXPECT_NEAR(icon->transform().local_position().y, 0, 1e-3f);
}

TEST(MgrToolClear, CancelsDelayedCallsRandomCallsShakesAndRewardFlights) {
    Harness h;
    auto* shaken = GameObject::create("shaken");
    auto* target = GameObject::create("target");
    auto* reward = GameObject::create("reward");
    auto& tool = App::MgrTool();
    int calls = 0;
    tool.YieldMethod(0.5f, [&] { ++calls; });
    tool.RandomMethod(
        shaken, [&] { ++calls; }, 0.1f, 0.2f);
    tool.TweenShake(shaken, 0.5f);
    tool.CollectionAnimation(target, reward, nullptr, 1, 1, 0.5f, [&] { ++calls; });
    // Runs before the first step, so everything above is still pending. The two seconds that
    // follow would outlast each of the delays, and the one-second flight too.
    tool.Clear();
    EXPECT_FLOAT_EQ(peak_scale(h, shaken, 2.0f), 1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(reward->parent(), nullptr);
}
