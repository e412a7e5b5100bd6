/*
 * Runs the SartAnimCtr component in a small scene built by hand and watches when it asks the level
 * manager for the next scene. The first test plays a table of indexes and tap times, twelve
 * seconds of game time each, and notes when m_Loading goes up. The second names a scene that
 * cannot be loaded and reads the log to see that a later tap asks again.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "framework/app/App.h"
#include "framework/managers/MgrLevel.h"
#include "tests/levels/support/LevelRun.h"

using level_test::json;
using level_test::LevelRun;

namespace {

// The index picks the sequence to play. The two skeleton fields refer to objects named Catcher and
// Caught, which the table test adds with Skeleton(); the refused-change test uses index 0 and
// loads without them.
json Intro(int index) {
    return {{"name", "Intro"},
            {"components",
             {{{"type", "SartAnimCtr"},
               {"fields",
                {{"nextScreneName", "Loading"},
                 {"screneIndex", index},
                 {"audioName", "bgm2"},
                 {"targetPos", {0, 0}},
                 {"downPos", {0, 0}},
                 {"playerGraspName", "zhengzha"},
                 {"graspSkelet", {{"ref", "Catcher"}, {"component", "SkeletonAnimation"}}},
                 {"playerSkelet", {{"ref", "Caught"}, {"component", "SkeletonAnimation"}}}}}}}}};
}

json Skeleton(const std::string& name, const std::string& skeleton, engine::Vec2 at) {
    return {
        {"name", name},
        {"position", {at.x, at.y}},
        {"components", {{{"type", "SkeletonAnimation"}, {"fields", {{"skeleton", skeleton}}}}}}};
}

struct Case {
    int index;
    std::vector<float> taps;  // seconds after the start
    double loads_at;          // -1: never within 12 s
};

}  // namespace

TEST(SartAnimCtr, LoadsTheNextSceneOnceAtTheFirstLateTapOrAtTheEndOfItsSequence) {
    const Case cases[] = {
        {1, {0.3f}, 7.1},        // an early tap does nothing; the swim-in ends at 7.1 s
        {1, {0.7f}, 0.7},        // a tap once armed loads at once
        {1, {0.7f, 0.8f}, 0.7},  // and a second tap asks for nothing more
        {4, {}, 7.1},            // the shark's intro is the last of the swim-ins
        {5, {}, 6.0 + 3.0},      // the crocodile walks three units in three legs
        {0, {}, -1},             // no sequence: only a tap loads
        {6, {1.0f}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        LevelRun run;
        ASSERT_TRUE(run.load({Intro(c.index), Skeleton("Catcher", "Level1/Catcher", {0, 2}),
                              Skeleton("Caught", "Level1/Catcher", {-3, 0})}));
        double start = engine::Time::now();
        auto& level = dinosea::App::MgrLevel();
        double asked = -1;
        int asks = 0;
        bool was = false;
        std::size_t next_tap = 0;
        while (engine::Time::now() - start < 12) {
            // The tap goes in ahead of the step, so a tap set for 0.7 lands on the first frame
            // whose t has reached 0.7, at most one tap a frame.
            double t = engine::Time::now() - start;
            if (next_tap < c.taps.size() && t >= c.taps[next_tap]) {
                run.tap_world({0, 0});
                ++next_tap;
            }
            run.step();
            // Counts the change from false to true, so a flag that stays up over many frames is
            // one ask.
            if (level.m_Loading && !was) {
                ++asks;
                if (asked < 0) asked = engine::Time::now() - start;
            }
            was = level.m_Loading;
        }
        if (c.loads_at < 0) {
            EXPECT_EQ(asks, 0);
        } else {
            EXPECT_EQ(asks, 1);
            EXPECT_NEAR(asked, c.loads_at, 0.1);
        }
        EXPECT_EQ(run.started("bgm2"), 1u);
    }
}

TEST(SartAnimCtr, TakesTapsAgainAfterARefusedSceneChange) {
    LevelRun run;
    json intro = Intro(0);
    intro["components"][0]["fields"]["nextScreneName"] = "No Such Scene";
    ASSERT_TRUE(run.load({intro}));
    // Counts over the whole log, so the total goes from 1 to 2 when the second tap is refused too.
    auto refusals = [&] {
        std::size_t n = 0;
        for (const auto& m : run.h.log())
            n += m.text.find("Cannot change to scene \"No Such Scene\"") != std::string::npos;
        return n;
    };
    run.run_for(0.7f);
    run.tap_world({0, 0});
    EXPECT_EQ(refusals(), 1u);
    run.run_for(0.5f);
    run.tap_world({0, 0});
    EXPECT_EQ(refusals(), 2u) << "the second tap asks again";
    EXPECT_FALSE(dinosea::App::MgrLevel().m_Loading);
}
