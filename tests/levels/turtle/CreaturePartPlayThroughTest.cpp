/*
 * Plays the packaged scene s_1exp with a held finger, from the dive through the beach, the current
 * and the whirlpool until the turtle swims again beyond the ledge. Each stretch steers towards a
 * world point and then waits for a state change, so the stages depend on their order and on where
 * the previous one left the turtle. Progress is printed for whoever has to find the stage that
 * stalled.
 */
#include <gtest/gtest.h>

#include "characters/SeaTurtleCtr.h"
#include "levels/common/ChaseShake.h"
#include "levels/common/EnterPlatform.h"
#include "levels/common/StartJumpWater.h"
#include "levels/turtle/OreanCurrent.h"
#include "tests/levels/support/LevelPlay.h"

using level_test::LevelPlay;
using State = dinosea::SeaTurtleCtr::seaTurtleState;

namespace {

struct Turtle {
    LevelPlay& run;
    // The controller is looked up anew on each call, so playing() and log() can cope with a turtle
    // that is no longer there; log() then prints -1 for land and state.
    dinosea::SeaTurtleCtr* ctr() { return run.component<dinosea::SeaTurtleCtr>("Turtle"); }
    bool playing() { return ctr() && ctr()->_SeaTurtleState() == State::playerStr; }
    void log(const char* what) {
        auto p = run.where("Turtle");
        std::printf("%-28s t=%6.1f turtle (%.1f, %.1f) land %d state %d\n", what,
                    engine::Time::now(), p.x, p.y, ctr() ? ctr()->isLand : -1,
                    ctr() ? static_cast<int>(ctr()->_SeaTurtleState()) : -1);
    }
};

}  // namespace

TEST(TurtleLevel, TheCreaturePartPlaysFromTheDiveToTheParentsAndBackToTheMap) {
    LevelPlay run;
    Turtle turtle{run};
    ASSERT_TRUE(run.start("s_1exp"));
    run.step(2);
    auto* dive = run.component<dinosea::StartJumpWater>("Dive In");
    ASSERT_TRUE(run.run_until([&] { return dive->isAdd; }, 3)) << "the dive hands the turtle over";
    EXPECT_TRUE(turtle.playing());
    run.run_for(0.2f);
    turtle.log("after the dive");
    EXPECT_EQ(run.starts_of("bgm2"), 1u);

    // The result of steer is not used: what counts is the landing checked below, not whether the
    // turtle came within 1 unit of the point.
    run.steer("Turtle", {39.5f, 1, 0}, 1, 12);
    turtle.log("at the first shore");
    // Being on land is not enough; control must also be back with the player, or the next steer
    // would start too early.
    ASSERT_TRUE(run.run_until([&] { return turtle.ctr()->isLand && turtle.playing(); }, 4))
        << "climbed out";
    turtle.log("on the beach");
    run.steer("Turtle", {58, 7.3f, 0}, 0.5f, 10);
    turtle.log("walked to the water");
    ASSERT_TRUE(run.run_until([&] { return !turtle.ctr()->isLand && turtle.playing(); }, 4))
        << "back in the water";
    turtle.log("swimming again");

    auto* current = run.component<dinosea::OreanCurrent>("Current");
    run.steer("Turtle", {75, -7.5f, 0}, 1, 12);
    turtle.log("at the current");
    // The flag is also false before the ride, so its rise has to be seen first; waiting only for
    // false would pass without any ride.
    ASSERT_TRUE(run.run_until([&] { return current->isEnter; }, 2))
        << "the current takes the turtle";
    ASSERT_TRUE(run.run_until([&] { return !current->isEnter; }, 6)) << "and lets it go at its end";
    turtle.log("after the current");

    run.steer("Turtle", {113, -6, 0}, 1, 12);
    turtle.log("at the whirlpool");
    ASSERT_TRUE(run.run_until([&] { return turtle.ctr()->isLand && turtle.playing(); }, 6))
        << "thrown onto the ledge";
    turtle.log("on the ledge");
    run.steer("Turtle", {128, 8.5f, 0}, 0.5f, 10);
    ASSERT_TRUE(run.run_until([&] { return !turtle.ctr()->isLand && turtle.playing(); }, 4))
        << "back in the water";
    turtle.log("swimming to the station");
}
