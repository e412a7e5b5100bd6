/*
 * Checks the land hero's walking, wall, footstep and footprint behaviour in the land_hero fixture.
 * Tests start from LandHero, which loads that scene with the hero already idle, then steer by
 * touch or set the state directly and read back facing, clip, position and sounds.
 */
#include <gtest/gtest.h>

#include "characters/DinLandCtr.h"
#include "support/CharacterRun.h"
#include "support/SceneQueries.h"

using dinosea::DinLandCtr;
using Anim = DinLandCtr::DinAnimType;
using test_support::CharacterRun;

namespace {

const std::vector<std::string> kSteps = {"dino_step1", "dino_step2", "dino_step3", "dino_step4"};

// The land hero standing at the middle of the view (the start script's walk-in is over).
nlohmann::json standing() {
    nlohmann::json scene = CharacterRun::fixture("land_hero");
    // The hero is addressed by its place in the fixture's object list, so that order must be kept.
    scene["objects"][3]["components"][0]["fields"]["_dinAnim"] = "idle";
    return scene;
}

struct LandHero {
    // run is declared before hero and so is built first; the lookup needs the loaded scene.
    LandHero() : run("land_hero", standing()) { hero = run.component<DinLandCtr>("Dino"); }
    CharacterRun run;
    DinLandCtr* hero = nullptr;
};

}  // namespace

TEST(DinLandCtr, StartsFacingTheWayItIsAuthoredAndATouchOnItsOwnXTurnsItLeft) {
    LandHero l;
    EXPECT_EQ(l.hero->_DinDir(), DinLandCtr::DinDir::right);
    // With the touch at its own x there is no side to choose, and the tie goes to left.
    l.run.hold(l.run.position("Dino"), 0.1f);
    EXPECT_EQ(l.hero->_DinDir(), DinLandCtr::DinDir::left);
    EXPECT_TRUE(l.run.faces_left("Dino"));
    EXPECT_EQ(l.hero->_DinAnim(), Anim::walk);
}

TEST(DinLandCtr, AgainstAWallATouchOnEitherSideOnlyTurnsIt) {
    LandHero l;
    l.hero->isWall = true;
    for (float x : {-6.0f, 6.0f}) {
        SCOPED_TRACE(x);
        l.run.hold({x, -1, 0}, 0.5f);
        EXPECT_EQ(l.hero->_DinAnim(), Anim::idle);
        EXPECT_EQ(l.run.faces_left("Dino"), x < 0);
        EXPECT_NEAR(l.run.position("Dino").x, 0, 1e-4f);
        l.run.finger_up();
    }
}

TEST(DinLandCtr, TheRunningClipWithoutMovingStillStepsUnderAnyControl) {
    for (Anim state : {Anim::wall, Anim::walkNoDis}) {
        LandHero l;
        l.hero->_DinCtr(DinLandCtr::DinCtr::system);
        l.hero->_DinAnim(state);
        l.run.run_for(1);
        // The running clip must play while x stays at 0, so the steps cannot depend on distance
        // covered.
        EXPECT_EQ(l.run.clip("Dino"), "pao");
        EXPECT_NEAR(l.run.position("Dino").x, 0, 1e-4f);
        EXPECT_GE(l.run.starts_of_any(kSteps), 2u);
    }
}

TEST(DinLandCtr, FootprintsAreLeftOnlyBetweenTheInkAndItsEndAndFadeAwayInTwoSeconds) {
    LandHero l;
    l.run.finger_down({12, -1, 0});
    // Before its collider reaches the ink (at x 2.75): none.
    l.run.run_until([&] { return l.run.position("Dino").x > 1.5f; }, 2);
    EXPECT_FALSE(l.hero->isFootPoint);
    EXPECT_EQ(test_support::count_named("DinoFootprint"), 0u);
    ASSERT_TRUE(l.run.run_until([&] { return l.hero->isFootPoint; }, 1));
    l.run.run_for(0.5f);
    std::size_t left = test_support::count_named("DinoFootprint");
    EXPECT_GE(left, 1u);
    // Past the end of the ink no more are left, and those left are gone 2 s after each was made.
    ASSERT_TRUE(l.run.run_until([&] { return !l.hero->isFootPoint; }, 2));
    l.run.finger_up();
    // The last print can be made no later than the moment the flag dropped, so its 2 s are over
    // after 2.1 s.
    l.run.run_for(2.1f);
    EXPECT_EQ(test_support::count_named("DinoFootprint"), 0u);
}
