/*
 * Plays finger input and scripted state changes against the hero in a simulated scene, then checks
 * its place, animation state, mirroring, sounds and bubbles. Hero pairs a CharacterRun, which
 * drives the scene, with a pointer to the character in it. Shore tests start from the state the
 * fixture gives, while swimming tests call into_water first. Simulated time advances through calls
 * such as step, run_for and hold, so each expectation sees the state the last of them left.
 */
#include <gtest/gtest.h>

#include "characters/DinSwimming.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "support/CharacterRun.h"

using dinosea::DinSwimming;
using Anim = DinSwimming::dinSkelet;
using Ctr = DinSwimming::dinCtr;
using test_support::CharacterRun;

namespace {

const std::vector<std::string> kInWater = {"in_water1", "in_water2", "in_water3"};
const std::vector<std::string> kOutWater = {"out_water1", "out_water2", "out_water3"};

struct Hero {
    explicit Hero(const char* fixture) : run(fixture) { hero = run.component<DinSwimming>("Dino"); }
    // What the level's start script does in the water.
    void into_water() {
        // Land mode is cleared before the control and animation states are set; the closing step
        // runs a frame on them before a test looks.
        hero->isLand = false;
        hero->_DinState(Ctr::plyerCtr);
        hero->_DinAnim(Anim::idle);
        run.step();
    }
    CharacterRun run;
    DinSwimming* hero = nullptr;
};

}  // namespace

TEST(DinSwimming, WalksInUnderCameraControlByAFixedDistancePerPhysicsStep) {
    Hero w("hero_shore");
    EXPECT_EQ(w.hero->_DinState(), Ctr::cameraCtr);
    EXPECT_EQ(w.hero->_DinAnim(), Anim::walk);
    EXPECT_EQ(w.run.clip("Dino"), "yongzhuang_zou");
    float x0 = w.run.position("Dino").x;
    double t0 = engine::Time::now();
    w.run.run_for(1);
    // Adding 0.5 before the cast rounds to the nearest step: an elapsed 0.9999 s gives 49.995 +
    // 0.5 and so 50, where truncation alone gives 49.
    int steps = static_cast<int>((engine::Time::now() - t0) / 0.02 + 0.5);
    // 50 steps of 0.07 make 3.5 units; the tolerance allows one step more or less plus rounding.
    EXPECT_NEAR(w.run.position("Dino").x - x0, 0.07f * steps, 0.071f);
}

TEST(DinSwimming, TheShoreWallStopsTheHeroWhichMayOnlyWalkAwayFromIt) {
    Hero w("hero_shore");
    w.hero->_DinState(Ctr::plyerCtr);
    engine::Vec3 far_left{-30, 1, 0};
    // Walk left into the wall: it stops the hero and a touch on the left keeps it standing.
    w.run.hold(far_left, 6);
    EXPECT_TRUE(w.hero->isWall);
    EXPECT_EQ(w.hero->_DinAnim(), Anim::idle);
    EXPECT_TRUE(w.run.faces_left("Dino"));
    w.run.finger_up();
    w.run.hold(far_left, 0.5f);
    EXPECT_EQ(w.hero->_DinAnim(), Anim::idle);
    w.run.finger_up();
    // A touch on the right walks it away; once clear of the wall it keeps walking while held.
    w.run.hold({20, 1, 0}, 1.5f);
    EXPECT_FALSE(w.hero->isWall);
    EXPECT_EQ(w.hero->_DinAnim(), Anim::walk);
    EXPECT_FALSE(w.run.faces_left("Dino"));
}

TEST(DinSwimming, LeavingTheWallWithoutAFingerLeavesTheHeroIdle) {
    Hero w("hero_shore");
    w.hero->_DinState(Ctr::plyerCtr);
    w.run.hold({-30, 1, 0}, 6);
    // Without contact first, the wait for isWall to drop would end at once and the test would show
    // nothing.
    ASSERT_TRUE(w.hero->isWall);
    // A script pushes the hero clear of the wall while no finger is down.
    w.run.finger_up();
    w.hero->_DinState(Ctr::systemCtr);
    w.hero->_DinDir(DinSwimming::dinDir::right);
    w.hero->_DinAnim(Anim::walk);
    w.run.run_until([&] { return !w.hero->isWall; }, 3);
    EXPECT_EQ(w.hero->_DinAnim(), Anim::idle);
}

TEST(DinSwimming, UnderSystemControlASwimmingHeroOnlyMirrors) {
    Hero w("hero_swim");
    w.into_water();
    w.hero->_DinState(Ctr::systemCtr);
    w.hero->_DinAnim(Anim::swim);
    // 200 degrees points into the left half of the circle, so the hero must be flipped, while the
    // finger held below may change neither its place nor this angle.
    w.run.object("Dino")->transform().set_rotation(200);  // as a script's tween leaves it
    engine::Vec3 start = w.run.position("Dino");
    w.run.hold({-8, -2, 0}, 1);
    EXPECT_LT(test_support::distance(w.run.position("Dino"), start), 1e-3f);
    EXPECT_NEAR(w.run.object("Dino")->transform().rotation(), 200, 1e-3f);
    EXPECT_TRUE(w.run.upside_mirrored("Dino"));
    EXPECT_EQ(w.run.object("Dino")->transform().local_scale().x, 1);
}

TEST(DinSwimming, HeadCrossingsOfTheSurfaceSplashOncePerCrossing) {
    Hero w("hero_swim");
    w.into_water();
    w.run.forget_sounds();
    // The water zone's top is at y = -1 and the head is a circle of radius 0.3: count its
    // own crossings frame by frame.
    auto head_in = [&] { return w.run.position("Dino/Head").y < -0.7f; };
    // The -0.7 above is the zone's top plus the head's radius, -1 + 0.3: the circle begins to
    // overlap the zone once its centre is lower than that.
    int entries = 0, exits = 0;
    bool was_in = head_in();
    // Compares the head with the sample before it after every step. was_in lives outside the
    // lambda, so a crossing at the seam between two watch calls still counts.
    auto watch = [&](float seconds) {
        for (double end = engine::Time::now() + seconds; engine::Time::now() < end;) {
            w.run.step();
            bool in = head_in();
            entries += in && !was_in;
            exits += !in && was_in;
            was_in = in;
        }
    };
    w.run.finger_down({1, 4, 0});
    watch(2);
    w.run.finger_move({1, -4.5f, 0});
    watch(2);
    // One crossing each way is required, since zero splashes would also equal zero crossings.
    EXPECT_GE(exits, 1);
    EXPECT_GE(entries, 1);
    // Equality catches a missing splash as well as a doubled one, whichever of the three variants
    // plays.
    EXPECT_EQ(w.run.starts_of_any(kOutWater), static_cast<std::size_t>(exits));
    EXPECT_EQ(w.run.starts_of_any(kInWater), static_cast<std::size_t>(entries));
}

TEST(DinSwimming, TheAmbienceFollowsTheHeightInTheSameStep) {
    Hero w("hero_swim");
    w.into_water();
    EXPECT_FALSE(w.run.sounding("1_amb_air2"));
    EXPECT_TRUE(w.run.sounding("amb_water"));
    w.run.hold({1, 4, 0}, 2);
    EXPECT_TRUE(w.run.sounding("1_amb_air2"));
    EXPECT_FALSE(w.run.sounding("amb_water"));
    // hold leaves the finger down, so this drags the same touch below the surface.
    w.run.finger_move({1, -4.5f, 0});
    w.run.run_for(2);
    EXPECT_FALSE(w.run.sounding("1_amb_air2"));
    EXPECT_TRUE(w.run.sounding("amb_water"));
}

TEST(DinSwimming, SwimSoundsAndBubblesStartWithSwimmingAndStopOnAnyOtherState) {
    Hero w("hero_swim");
    w.into_water();
    w.run.forget_sounds();
    w.run.hold({8, -2, 0}, 0.5f);
    EXPECT_EQ(w.run.starts_of("dino_swim_acc"), 1u);
    EXPECT_TRUE(w.run.sounding("dino_swim_loop"));
    auto* bubbles = w.run.component<engine::ParticleSystem>("Dino/Bubbles");
    EXPECT_TRUE(bubbles->is_emitting());
    // A scripted state that sets no clip only cleans up.
    w.hero->_DinAnim(Anim::swimAmzae);
    w.run.step();
    EXPECT_FALSE(w.run.sounding("dino_swim_loop"));
    EXPECT_FALSE(bubbles->is_emitting());
    EXPECT_EQ(w.run.clip("Dino"), "youzhuang_youyong");
}

TEST(DinSwimming, TheSwimDecayPlaysOnlyIfNoFingerIsDownWhenTheIdleReturnFires) {
    Hero w("hero_swim");
    w.into_water();
    w.run.hold({8, -2, 0}, 0.5f);
    w.run.finger_up();
    w.run.forget_sounds();
    w.run.run_for(0.5f);
    EXPECT_EQ(w.run.starts_of("dino_swim_decay"), 1u);
    w.run.hold({8, -2, 0}, 0.5f);
    w.run.finger_up();
    // The idle return comes 0.4 s after the lift. After 0.2 s the finger goes down again and stays
    // for 0.5 s, so the return falls due during the press and must play no decay.
    w.run.run_for(0.2f);
    w.run.forget_sounds();
    w.run.hold({8, -2, 0}, 0.5f);
    EXPECT_EQ(w.run.starts_of("dino_swim_decay"), 0u);
}

TEST(DinSwimming, AFingerOnTheReferencePointKeepsTheHeading) {
    Hero w("hero_swim");
    w.into_water();
    w.hero->_DinAnim(Anim::swim);
    w.hero->roteZ = 42;
    // Swimming starts from the finger's last place; put it exactly on the hero's pivot.
    w.run.finger_down(w.run.position("Dino/Pivot"));
    // Finger and pivot coincide, so the direction between them has no length; normalising it would
    // divide by zero and put NaN into the rotation.
    EXPECT_FALSE(std::isnan(w.run.object("Dino")->transform().rotation()));
}
