/*
 * Checks the shore's small props: a worm that ducks, a bird that takes off, a pupil that follows a
 * target and a ball that is kicked. Each test loads only the prop and what acts on it, lets game
 * time pass and then compares positions, flags and clip counts. Swimmers move at a fixed speed, so
 * their start positions decide when they touch a prop.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "levels/common/EyeLookPlayer.h"
#include "levels/turtle/QiuYinAnim.h"
#include "levels/turtle/SeaBirdFly.h"
#include "tests/levels/support/LevelRun.h"

using level_test::json;
using level_test::LevelRun;
using level_test::Swimmer;
using level_test::Zone;

namespace {

json Worm() {
    json worm = Zone("Worm", {0, 0}, {1, 1.5},
                     {{{"type", "SkeletonAnimation"}, {"fields", {{"skeleton", "Level1/Worm"}}}},
                      {{"type", "QiuYinAnim"}}});
    return worm;
}

std::size_t Shrinks(LevelRun& run) {
    // A duck plays one of two clips, so the sum counts ducks whichever was picked.
    return run.started("1_shrink1") + run.started("1_shrink2");
}

}  // namespace

TEST(QiuYinAnim, DucksOnceForATouchOrATapAndIgnoresBothWhileInItsHole) {
    struct Case {
        const char* what;
        bool touch;
        bool tap;
        std::size_t clicks;
    };
    const Case cases[] = {{"touch", true, false, 0},
                          {"tap", false, true, 1},
                          {"tap, then a touch before the tap's duck", true, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelRun run;
        json objects = {Worm()};
        // At 10 units a second the swimmer reaches the worm's edge after about 0.22 s, which in
        // the last case falls between the tap and its duck.
        if (c.touch) objects.push_back(Swimmer({-3, 0}, {10, 0}));
        ASSERT_TRUE(run.load(objects));
        if (c.tap) run.tap_object("Worm");
        // After 1.5 s the swimmer is far past the worm, so the tap below is the only thing acting
        // on it.
        run.run_for(1.5f);
        auto* worm = run.component<dinosea::QiuYinAnim>("Worm");
        EXPECT_FALSE(worm->IsUp());
        EXPECT_EQ(Shrinks(run), 1u);
        EXPECT_EQ(run.started("common_click"), c.clicks);
        run.tap_object("Worm");
        run.run_for(1);
        EXPECT_EQ(Shrinks(run), 1u) << "in its hole: taps change nothing";
    }
}

TEST(SeaBirdFly, TakesOffHalfASecondAfterComingIntoViewAndFliesUpLeftOnce) {
    LevelRun run;
    ASSERT_TRUE(
        run.load({{{"name", "Bird"},
                   {"position", {2, -2}},
                   {"components",
                    {{{"type", "SkeletonAnimation"}, {"fields", {{"skeleton", "Level1/Bird"}}}},
                     {{"type", "SeaBirdFly"}}}}}}));
    auto* bird = run.component<dinosea::SeaBirdFly>("Bird");
    // The way is 15 units left and 15 up, about 21.2 in all; 2.12 s fits a speed of 10 units a
    // second.
    EXPECT_NEAR(bird->flyTime, 2.12f, 0.01f);
    run.run_for(0.4f);
    EXPECT_FALSE(bird->isExist);
    run.run_for(0.2f);
    EXPECT_TRUE(bird->isExist);
    // 3 s is longer than the flight, so the position read next is where the bird ends up.
    run.run_for(3);
    engine::Vec3 p = run.object("Bird")->transform().position();
    EXPECT_NEAR(p.x, 2 - 15, 0.01f);
    EXPECT_NEAR(p.y, -2 + 15, 0.01f);
    EXPECT_EQ(run.started("bird_fly1") + run.started("bird_fly2") + run.started("bird_fly3"), 1u);
}

TEST(EyeLookPlayer, APupilWatchingSomethingFarOffRestsOnTheNearestEdgeOfItsBox) {
    LevelRun run;
    ASSERT_TRUE(run.load({{{"name", "Pupil"},
                           {"components",
                            {{{"type", "EyeLookPlayer"},
                              {"fields",
                               {{"seaTurtle", {{"ref", "Far"}}},
                                {"climpX", {-0.5, 0.5, 0}},
                                {"climpY", {-0.2, 0.2, 0}}}}}}}},
                          {{"name", "Far"}, {"position", {30, -9}}}}));
    run.run_for(6);
    engine::Vec3 p = run.object("Pupil")->transform().position();
    // Each axis is limited by itself: 30 comes down to 0.5 and -9 comes up to -0.2, so the pupil
    // rests in a corner.
    EXPECT_NEAR(p.x, 0.5f, 0.01f);
    EXPECT_NEAR(p.y, -0.2f, 0.01f);
}

TEST(BallJump, AKickLocksTheBallForASecond) {
    LevelRun run;
    json ball = {
        {"name", "Ball"},
        {"components",
         {{{"type", "Body"}, {"fields", {{"gravity_scale", 0}}}},
          {{"type", "CircleCollider"}, {"fields", {{"radius", 0.5}, {"is_trigger", true}}}},
          {{"type", "BallJump"}, {"fields", {{"forceJump", {50, 20}}}}}}}};
    json first = Swimmer({-1.5f, 0}, {10, 0});
    json second = Swimmer({-4.5f, 0}, {10, 0});  // 0.3 s behind
    second["name"] = "Second";
    json third = Swimmer({-14.5f, 0}, {10, 0});  // 1.3 s behind
    third["name"] = "Third";
    // Contact begins 0.8 units from the ball's centre. With the ball at the origin that is at
    // about 0.07 s for the first swimmer, 0.37 s for the second and 1.37 s for the third, so the
    // second falls within the lock and the third after it.
    ASSERT_TRUE(run.load({ball, first, second, third}));
    run.run_for(0.8f);
    EXPECT_EQ(run.started("1_ball_crash"), 1u);
    // This brings the run to 2 s, time enough for the third swimmer to arrive and give the second
    // kick.
    run.run_for(1.2f);
    EXPECT_EQ(run.started("1_ball_crash"), 2u);
}
