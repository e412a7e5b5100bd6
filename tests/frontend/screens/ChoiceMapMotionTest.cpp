/*
 * Checks the two moving parts of the choice map: background strips that scroll left and wrap
 * round, and fish that swim from one random aim to the next. The strip is driven by calling its
 * physics step by hand, which gives exact positions. The fish runs in real frames, and the test
 * notices each new trip by a change of its target, then checks that trip's aim, pace and facing.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/screens/ChoiceBgMove.h"
#include "frontend/screens/ChoiceTiddleSwim.h"
#include "frontend/support/FrontDoorRun.h"

using dinosea::ChoiceBgMove;
using dinosea::ChoiceTiddleSwim;
using front_test::FrontDoorRun;

TEST(ChoiceBgMove, StripsScrollLeftAndJumpBackOncePastTheirLimit) {
    FrontDoorRun run;
    ASSERT_TRUE(run.h.load_scene_data(
        "strip",
        {{"objects",
          {{{"name", "Strip"},
            {"position", {-19.99, -4, 0}},
            {"components",
             {{{"type", "ChoiceBgMove"}, {"fields", {{"climpX", -20}, {"rightX", 20}}}}}}}}}}));
    auto* strip = run.component<ChoiceBgMove>("Strip");
    // A step moves the strip 0.02 to the left. The limit is tested before the move, so from -19.99
    // it reaches -20.01 without jumping; the next step finds it past -20, puts it at 20 and moves
    // it on to 19.98.
    strip->on_physics_step();
    EXPECT_NEAR(strip->transform().position().x, -20.01, 1e-4) << "moved first, jumps next step";
    strip->on_physics_step();
    auto p = strip->transform().position();
    EXPECT_NEAR(p.x, 20 - 0.02, 1e-4);
    EXPECT_FLOAT_EQ(p.y, -4);
}

TEST(ChoiceTiddleSwim, FishAimInsideTheirBandFaceTheirAimAndTakeThreeAndAHalfToFiveSecondsAUnit) {
    FrontDoorRun run;
    ASSERT_TRUE(
        run.h.load_scene_data("pond", {{"objects",
                                        {{{"name", "Fish"},
                                          {"position", {0, 0, 0}},
                                          {"components", {{{"type", "ChoiceTiddleSwim"}}}}}}}}));
    run.step();
    auto* fish = run.component<ChoiceTiddleSwim>("Fish");
    ASSERT_NE(fish, nullptr);
    EXPECT_EQ(run.audio().events_of("amb_map").size(), 1u);
    engine::Vec3 from{0, 0, 0};
    int trips = 0;
    // The frame limit ends the loop if the fish stops choosing new aims; the check for 12 trips
    // then fails instead of the test running forever.
    for (int frame = 0; frame < 60 * 240 && trips < 12; ++frame) {
        engine::Vec3 aim = fish->target();
        float time = fish->travel_time();
        run.step();
        // The target stays the same during a trip, so an exact comparison is enough to tell that
        // the trip is still going on.
        if (fish->target().x == aim.x && fish->target().y == aim.y) continue;
        // A new trip started from where the last one ended.
        aim = fish->target();
        time = fish->travel_time();
        from = fish->transform().position();
        SCOPED_TRACE(trips);
        EXPECT_GE(aim.x, ChoiceTiddleSwim::kMinX);
        EXPECT_LE(aim.x, ChoiceTiddleSwim::kMaxX);
        EXPECT_GE(aim.y, ChoiceTiddleSwim::kMinY);
        EXPECT_LE(aim.y, ChoiceTiddleSwim::kMaxY);
        float distance = std::hypot(aim.x - from.x, aim.y - from.y);
        // A trip of almost no length would make the division below meaningless. For a trip of 2
        // units the time must lie between 7 and 10 seconds.
        if (distance > 0.01f) {
            EXPECT_GE(time / distance, 3.5f - 1e-3f);
            EXPECT_LE(time / distance, 5.0f + 1e-3f);
        }
        // A negative x scale mirrors the fish, which is expected exactly when the aim lies to its
        // left.
        EXPECT_EQ(fish->transform().local_scale().x<0, from.x> aim.x) << "faces its aim";
        ++trips;
    }
    EXPECT_EQ(trips, 12);
    EXPECT_EQ(run.audio().events_of("amb_map").size(), 1u) << "one looping ambience";
}
