/*
 * Checks the timers and the random helper of App::MgrTool(). Callbacks write into counters and
 * vectors on the test's stack while the Harness advances time, and the expectations compare call
 * times with the requested bounds. Time scale, owner lifetime and Clear are the three ways shown
 * here to hold back or end a pending call.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "framework/app/App.h"
#include "framework/managers/MgrTool.h"

using dinosea::App;
using engine::GameObject;
using engine::testing::Harness;

TEST(MgrTool, DelayedCallsWaitOutPausesAndDieWithClear) {
    Harness h;
    int fired = 0;
    App::MgrTool().YieldMethod(1.0f, [&] { ++fired; });
    h.run_for(0.5f);
    engine::Time::set_scale(0);
    // Half a second is still to go, and ten seconds at time scale 0 use up none of it.
    h.run_for(10.0f);
    EXPECT_EQ(fired, 0);
    engine::Time::set_scale(1);
    h.run_for(0.55f);
    EXPECT_EQ(fired, 1);

    App::MgrTool().YieldMethod(1.5f, [&] { ++fired; });
    h.run_for(1.0f);
    App::MgrTool().Clear();
    // 1.0 s before Clear and 1.0 s after it pass the 1.5 s mark, so the call would have come by
    // now.
    h.run_for(1.0f);
    EXPECT_EQ(fired, 1);
}

TEST(MgrTool, ADelayedCallIsSkippedWhenItsOwnerIsGone) {
    Harness h;
    auto* owner = GameObject::create("owner");
    int fired = 0;
    App::MgrTool().YieldMethod(
        0.2f, [&] { ++fired; }, owner);
    GameObject::destroy(owner);
    h.run_for(0.5f);
    EXPECT_EQ(fired, 0);
}

TEST(MgrTool, RandomIntervalCallsStayInTheirBoundsAndEndWithTheirObject) {
    Harness h;
    auto* go = GameObject::create("blinker");
    std::vector<double> times;
    std::vector<float> intervals;
    App::MgrTool().RandomMethod(
        go, [&] { times.push_back(engine::Time::now()); }, 3.0f, 5.0f);
    // This form hands its callback a float, which is checked below against the same bounds.
    App::MgrTool().RandomMethod(
        go, std::function<void(float)>([&](float d) { intervals.push_back(d); }), 3.0f, 5.0f);
    h.run_for(30.0f);
    // With a first call by 5.1 s and gaps of at most about 5.03 s, the fifth call comes by about
    // 25.2 s, well within the 30 s.
    ASSERT_GE(times.size(), 5u);
    EXPECT_LE(times[0], 5.1);
    for (std::size_t i = 1; i < times.size(); ++i) {
        EXPECT_GE(times[i] - times[i - 1], 3.0 - 1e-6);
        // A call can only come on a frame, so the upper bound has two frames of slack.
        EXPECT_LE(times[i] - times[i - 1], 5.0 + 2.0 / 60);
    }
    for (float d : intervals) EXPECT_TRUE(d >= 3.0f && d <= 5.0f) << d;

    GameObject::destroy(go);
    h.step();
    std::size_t before = times.size();
    h.run_for(10.0f);
    EXPECT_EQ(times.size(), before);
    EXPECT_TRUE(App::MgrTool().m_RMPool.empty());
}

TEST(MgrTool, RandomIntervalCallsMadeTogetherGetAHeadStart) {
    Harness h;
    auto* go = GameObject::create("school");
    // -1 marks a call that has not come yet, so a minimum of at least 0 proves that all twelve
    // came.
    std::vector<double> first(12, -1);
    for (std::size_t i = 0; i < first.size(); ++i)
        App::MgrTool().RandomMethod(
            go,
            [&first, i] {
                if (first[i] < 0) first[i] = engine::Time::now();
            },
            3.0f, 5.0f);
    h.run_for(5.5f);
    double earliest = *std::min_element(first.begin(), first.end());
    ASSERT_GE(earliest, 0.0);
    EXPECT_LT(earliest, 3.0) << "a head start brings some first call before the minimum";
}

TEST(MgrTool, RandomExceptNeverAnswersTheExceptionAndNeverHangs) {
    Harness h;
    for (int i = 0; i < 200; ++i) {
        // The upper bound is exclusive: 0 to 3 without 1 leaves 0 and 2.
        int v = App::MgrTool().RandomExcept(0, 3, 1);
        EXPECT_TRUE(v == 0 || v == 2) << v;
    }
    // The range 4 to 5 holds only the excluded 4, and 4 to 4 holds nothing; both answer the lower
    // bound.
    EXPECT_EQ(App::MgrTool().RandomExcept(4, 5, 4), 4);
    EXPECT_EQ(App::MgrTool().RandomExcept(4, 4, 7), 4);
    EXPECT_TRUE(h.logged("RandomExcept has no value"));
}
