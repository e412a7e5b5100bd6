/*
 * Checks how tappable props and background fish answer taps, bounds and a passing swimmer, by
 * running small scenes frame by frame and counting clip starts. Each test builds its own LevelRun,
 * whose load puts in a main camera and turns gravity off, then reads transforms, flags or
 * animation names after a set game time. The counts run from the start of a run, so later checks
 * expect totals, not increases.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "levels/common/BgFishSwimming.h"
#include "levels/common/FishSchool.h"
#include "tests/levels/support/LevelRun.h"

using level_test::json;
using level_test::LevelRun;
using level_test::Swimmer;
using level_test::Zone;

namespace {

struct TapCase {
    const char* type;
    json fields;
    const char* sound;
};

// Scale of the prop over time, so a shake can be told from none.
bool ShookWithin(LevelRun& run, float seconds) {
    engine::GameObject* prop = run.object("Prop");
    // Rest is the scale at the moment of the call, so any later difference counts as a shake.
    engine::Vec3 rest = prop->transform().local_scale();
    double end = engine::Time::now() + seconds;
    bool moved = false;
    // The loop runs its full time even once a shake is seen, because the caller's next tap relies
    // on that time having passed.
    while (engine::Time::now() < end) {
        run.step();
        moved = moved || !(prop->transform().local_scale() == rest);
    }
    return moved;
}

}  // namespace

TEST(TapProps, ABurstOfTapsGivesOneSoundAndShakeUntilHalfASecondHasPassed) {
    const TapCase cases[] = {
        {"ClickTweenshake", json::object(), "common_click"},
        {"FishSchool",
         {{"moveArea", {-50, 50}}, {"areaY", {-50, 50}}, {"idleName", {"idle"}}},
         "common_click"},
        {"BgFishSwimming", {{"moveArea", {-50, 50}}, {"speedArea", {0, 0}}}, "common_click"},
        {"ClickSkelet", {{"isShell", true}}, "common_button"},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.type);
        LevelRun run;
        ASSERT_TRUE(
            run.load({Zone("Prop", {0, 0}, {2, 2}, {{{"type", c.type}, {"fields", c.fields}}})}));
        run.tap_object("Prop");  // t = 0
        EXPECT_EQ(run.started(c.sound), 1u);
        EXPECT_TRUE(ShookWithin(run, 0.25f));
        run.tap_object("Prop");  // about 0.3 s
        EXPECT_EQ(run.started(c.sound), 1u) << "locked: no sound";
        // About 0.3 s plus 0.25 s puts the third tap near 0.55 s after the first, just past the
        // lock.
        run.run_for(0.25f);
        run.tap_object("Prop");  // past 0.5 s
        EXPECT_EQ(run.started(c.sound), 2u);
    }
}

TEST(TapProps, TheUnlockedTapOfAShellThatIsNoShellPicksOneOfTheTwoKnocks) {
    LevelRun run;
    ASSERT_TRUE(run.load({Zone("Prop", {0, 0}, {2, 2}, {{{"type", "ClickSkelet"}}})}));
    run.tap_object("Prop");
    // The knock varies between two clips, so only their sum is fixed.
    EXPECT_EQ(run.started("2_mis1") + run.started("2_mis2"), 1u);
    EXPECT_EQ(run.started("common_button"), 0u);
}

TEST(BgFishSwimming, TurnsOnceAtEachBoundAndStaysBetweenThem) {
    LevelRun run;
    ASSERT_TRUE(run.load({{{"name", "Fish"},
                           {"components",
                            {{{"type", "BgFishSwimming"},
                              {"fields", {{"moveArea", {-1, 1}}, {"speedArea", {2, 2}}}}}}}}}));
    auto* fish = run.object("Fish");
    int turns = 0;
    float sign = 1;
    // At speed 2 the fish covers 4.2 units in 2.1 s: 1 to the right bound, 2 to the left one and
    // 1.2 back, ending at 0.2.
    double end = engine::Time::now() + 2.1;
    while (engine::Time::now() < end) {
        run.step();
        float x = fish->transform().position().x;
        // One frame moves the fish about 0.033 units, so 0.05 leaves room for a single step over
        // the bound.
        EXPECT_LE(std::abs(x), 1.05f);
        float s = fish->transform().local_scale().x;
        if (s * sign < 0) {
            ++turns;
            sign = s;
        }
    }
    // 0 -> 1 (turn) -> -1 (turn) -> 0.2
    EXPECT_EQ(turns, 2);
}

TEST(BgFishSwimming, APufferTouchedWhilePuffedNeitherPuffsAgainNorSoundsButATapStillClicks) {
    LevelRun run;
    json puffer =
        Zone("Prop", {0, 0}, {1, 1},
             {{{"type", "BgFishSwimming"},
               {"fields", {{"moveArea", {-50, 50}}, {"speedArea", {0, 0}}, {"isFatFish", true}}}}});
    puffer["children"] = {
        {{"name", "Body"},
         {"components",
          {{{"type", "SkeletonAnimation"}, {"fields", {{"skeleton", "Level1/Puffer"}}}}}}}};
    ASSERT_TRUE(run.load({puffer, Swimmer({-2, 0}, {4, 0})}));
    // The swimmer touches the zone at x = -0.8, after 0.3 s, leaves it at 0.8, after 0.7 s, and is
    // at x = 4 when the time is up.
    run.run_for(1.5f);  // through the puffer and out the other side
    EXPECT_EQ(run.started("1_puffer"), 1u);
    auto* skelet = run.object("Prop/Body")->get_component<engine::SkeletonAnimation>();
    EXPECT_EQ(skelet->current_animation(0), "pangyou");
    run.tap_object("Prop");
    EXPECT_EQ(run.started("common_click"), 1u);
    EXPECT_EQ(run.started("1_puffer"), 1u);
}

TEST(FishSchool, FleesFromTheSwimmerForTwoSecondsThenPatrolsAgain) {
    LevelRun run;
    json school = Zone("School", {0, 0}, {1, 1},
                       {{{"type", "FishSchool"},
                         {"fields",
                          {{"followPos", {{"ref", "Swimmer"}}},
                           {"moveArea", {-50, 50}},
                           {"areaY", {-50, 50}},
                           {"idleName", {"idle"}}}}}});
    ASSERT_TRUE(run.load({school, Swimmer({-1.5f, 0}, {6, 0})}));
    auto* fish = run.component<dinosea::FishSchool>("School");
    // The flag is polled frame by frame, so the two seconds below are measured from the start of
    // the flight.
    ASSERT_TRUE(run.run_until([&] { return fish->isSelfFollow; }, 1));
    EXPECT_EQ(
        run.started("escape_fish1") + run.started("escape_fish2") + run.started("escape_fish3"),
        1u);
    run.run_for(1.8f);
    EXPECT_TRUE(fish->isSelfFollow) << "still close: fleeing on";
    // 1.8 s plus 0.25 s is 2.05 s, just over the flight's two seconds.
    run.run_for(0.25f);
    EXPECT_FALSE(fish->isSelfFollow) << "the first contact's two seconds end the flight";
    run.step(2);
    EXPECT_FLOAT_EQ(fish->moveSpeed, 2);
}
