/*
 * Plays the whole jellyfish level in one run, driven by injected touches and starting and ending
 * on the map. The stage functions share one LevelPlay and each begins where the one before left
 * the game, so their order is fixed. In the sea most steps have the same shape: steer until the
 * game takes control away, then wait for playerCtr to come back before the next move. Jelly wraps
 * that shape for the sea and the chase. At the end the test compares the scenes, analytics events
 * and complaints gathered over the entire run.
 */
#include <gtest/gtest.h>

#include <functional>

#include "characters/AcalephSwimming.h"
#include "characters/DinLandCtr.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "framework/app/App.h"
#include "framework/managers/MgrData.h"
#include "levels/common/StartJumpWater.h"
#include "levels/jellyfish/AnemoneFish.h"
#include "levels/jellyfish/AnkangEnemy.h"
#include "levels/jellyfish/BulletBurst.h"
#include "levels/jellyfish/EnterUnderCurrent.h"
#include "levels/jellyfish/OrganClick.h"
#include "levels/jellyfish/VolcanoSmoke.h"
#include "tests/levels/support/LevelPlay.h"

using level_test::LevelPlay;
using Ctr = dinosea::AcalephSwimming::AcaleCtr;
using Anim = dinosea::AcalephSwimming::AcaleAnimType;
using Land = dinosea::DinLandCtr;

namespace {

// A missing object or skeleton gives an empty string instead of a crash, so a comparison simply
// fails and a wait such as the one for Mum's "kaixin" goes on polling. The skeleton may sit on the
// object itself or below it.
std::string Clip(LevelPlay& run, const std::string& path) {
    engine::GameObject* g = run.object(path);
    auto* s = g ? g->get_component_in_children<engine::SkeletonAnimation>() : nullptr;
    return s ? s->current_animation(0) : std::string();
}

// Created before the first scene is loaded, so it keeps no pointer to the jellyfish: ctr() looks
// the component up again on each call and may return null. It holds the LevelPlay by reference,
// which must outlive it.
struct Jelly {
    LevelPlay& run;
    dinosea::AcalephSwimming* ctr() { return run.component<dinosea::AcalephSwimming>("Jellyfish"); }
    // Without a component this is false rather than an error, so handed_back can poll it while the
    // jellyfish cannot be found.
    bool playing() { return ctr() && ctr()->_AcaleCtr() == Ctr::playerCtr; }
    void log(const char* what) {
        auto p = run.where("Jellyfish");
        // A control value of -1 in the log means that no AcalephSwimming was found.
        std::printf("%-30s t=%6.1f jellyfish (%.1f, %.1f) control %d\n", what, engine::Time::now(),
                    p.x, p.y, ctr() ? static_cast<int>(ctr()->_AcaleCtr()) : -1);
    }
    // Steers to `goal`, then waits until the child has the jellyfish again.
    bool swim_to(engine::Vec3 goal, float near, float seconds) {
        // A miss is only logged and returned. The callers below ignore the result and rely on the
        // check or wait that follows; the return of control is awaited separately with
        // handed_back.
        bool there = run.steer("Jellyfish", goal, near, seconds);
        log(there ? "arrived" : "did not arrive");
        return there;
    }
    // Keeps a finger on a moving object until `done`.
    bool follow(const std::string& target, float seconds, const std::function<bool()>& done) {
        auto& input = run.h.engine().service<engine::Input>();
        input.inject_touch_down(0, run.screen_of(run.where(target)));
        run.step();
        bool ok = run.run_until(
            [&] {
                // The target's position is read and projected to the screen again on each poll,
                // before `done` is asked, so the finger keeps up with a target that drifts. A
                // point computed once would fall behind it.
                input.inject_touch_move(0, run.screen_of(run.where(target)));
                return done();
            },
            seconds);
        // The finger is lifted on a timeout as well, so touch 0 is not still down when the next
        // stage presses it. The step after it lets the game see the lift.
        input.inject_touch_up(0, run.screen_of(run.where(target)));
        run.step();
        return ok;
    }
    // Call it after control has been seen to leave the child. While the jellyfish is still the
    // child's, the condition already holds and nothing would be waited for.
    bool handed_back(float seconds) {
        return run.run_until([&] { return playing(); }, seconds);
    }
};

// From the map: the jellyfish entry, the intro tapped through once it takes taps.
void MapToTheLandPart(LevelPlay& run) {
    ASSERT_TRUE(run.start("choice"));
    run.step(2);
    engine::GameObject* entry = run.object("UI/Jellyfish");
    ASSERT_NE(entry, nullptr);
    run.tap(*entry);
    ASSERT_TRUE(run.run_until_scene("s_2intro", 6));
    run.run_for(1);
    run.tap_at({640, 360});
    ASSERT_TRUE(run.run_until_scene("s_2din", 6));
    run.step(2);
}

// The hero walks in by itself; the child taps the picture on the wall, walks the hero through
// the door and under the lamps, knocking the chairs over, to the barrier, and taps the machine.
void LandPartToTheMachine(LevelPlay& run) {
    auto* hero = run.component<Land>("Dino");
    ASSERT_TRUE(run.run_until([&] { return hero->_DinCtr() == Land::DinCtr::player; }, 4))
        << "the walk-in hands over";
    EXPECT_EQ(hero->_DinAnim(), Land::DinAnimType::idle) << "no finger down: it stands";
    // Taken after the walk-in has handed over, as the reference for the check that the hero stands
    // still for a second.
    float still = run.where("Dino").x;
    run.run_for(1);
    EXPECT_NEAR(run.where("Dino").x, still, 1e-3f) << "left alone it stays put";
    run.tap_world(run.where("Jelly Picture"));
    EXPECT_EQ(Clip(run, "Jelly Picture"), "shengtitan");
    // The goal at x = 40 is a direction more than a destination: the steering ends as soon as
    // isWall is set.
    ASSERT_TRUE(run.steer_until("Dino", {40, -3.2f, 0}, 25, [&] { return hero->isWall; }))
        << "walked to the barrier";
    EXPECT_EQ(run.starts_of("2_yellow_door_open"), 1u);
    EXPECT_NEAR(run.where("Door").y, 0.84f, 0.01f) << "the door slid up";
    EXPECT_TRUE(run.object("Lamp 1/On")->active_self());
    EXPECT_TRUE(run.object("Lamp 2/On")->active_self());
    EXPECT_GE(run.starts_of("seat_crash"), 2u) << "both chairs knocked over";
    run.run_for(0.5f);
    run.tap_world(run.where("Machine/Wheel"));
    EXPECT_EQ(run.starts_of("common_click"), 1u) << "the machine took the tap";
}

// The dive, the food, the close-up fed to its end, the anemone, the current, the bubble, the
// eddy and the rock fall, as a child swims them.
void SeaToTheChase(LevelPlay& run, Jelly& jelly) {
    auto* dive = run.component<dinosea::StartJumpWater>("Dive In");
    ASSERT_TRUE(run.run_until([&] { return dive->isAdd; }, 3)) << "the dive hands it over";
    run.run_for(0.2f);
    EXPECT_TRUE(jelly.playing());
    EXPECT_EQ(run.starts_of("bgm2"), 1u);

    // The finger stays on the food until the jellyfish has it.
    ASSERT_TRUE(run.steer_until("Jellyfish", run.where("Food"), 8, [&] {
        // Losing control is the sign that the food has taken over, so this is awaited first and
        // the hand-back after it.
        return !jelly.playing();
    })) << "the food is eaten";
    ASSERT_TRUE(jelly.handed_back(6));
    EXPECT_EQ(run.starts_of("2_eat_food"), 1u);
    jelly.log("fed");

    auto* vent = run.component<dinosea::VolcanoSmoke>("Vent");
    jelly.swim_to({24, -6, 0}, 1, 10);
    run.run_for(0.5f);
    run.tap_world(run.where("Vent") + engine::Vec3{0, 1, 0});
    ASSERT_TRUE(run.run_until([&] { return run.object("Main Camera/Close Up")->active_self(); }, 2))
        << "the vent opens the close-up";
    run.run_for(0.5f);
    // Each piece is pressed for one frame, moved for fifteen and lifted. The move fraction k / 15
    // puts the finger a third of the way at k = 5 and exactly on the mouth at k = 15. The start
    // and end are read once per piece, before the press. Checking the count inside the loop makes
    // a piece that was not eaten fail under its own number.
    for (int i = 1; i <= 9; ++i) {
        engine::Vec3 from = run.where("Main Camera/Close Up/Piece " + std::to_string(i));
        engine::Vec3 to = run.where("Main Camera/Close Up/Mouth");
        auto& input = run.h.engine().service<engine::Input>();
        input.inject_touch_down(0, run.screen_of(from));
        run.step();
        for (int k = 1; k <= 15; ++k) {
            input.inject_touch_move(
                0, run.screen_of(from + (to - from) * (static_cast<float>(k) / 15)));
            run.step();
        }
        input.inject_touch_up(0, run.screen_of(to));
        run.step();
        run.run_for(0.3f);
        EXPECT_EQ(dinosea::App::MgrData().num, i) << "piece " << i << " eaten";
    }
    EXPECT_EQ(Clip(run, "Main Camera/Close Up/Creature"), "c_shuimu_kaixin")
        << "grown to a jellyfish";
    // The component is tested for null first because the poll begins while the close-up is still
    // ending.
    ASSERT_TRUE(
        run.run_until([&] { return jelly.ctr() && jelly.ctr()->_AcaleAnim() == Anim::happy; }, 4));
    ASSERT_TRUE(jelly.handed_back(3));
    EXPECT_EQ(run.starts_of("1_spot_done"), 1u);
    EXPECT_FALSE(vent->isExist);
    jelly.log("close-up won");

    auto* anemone = run.component<dinosea::AnemoneFish>("Anemone");
    jelly.swim_to(run.where("Anemone/Hold"), 0.8f, 8);
    // The tap is held back until isClick is set, so that it falls while the anemone has the
    // jellyfish.
    ASSERT_TRUE(run.run_until([&] { return anemone->isClick; }, 4)) << "held by the anemone";
    run.tap_world(run.where("Anemone"));
    ASSERT_TRUE(jelly.handed_back(1)) << "a tap lets it go";
    jelly.log("let go");

    jelly.swim_to({38, 0, 0}, 1, 6);
    auto* current = run.component<dinosea::EnterUnderCurrent>("Current/Entry");
    jelly.swim_to(run.where("Current/P1"), 0.8f, 8);
    // Both waits are needed: without the first, handed_back could succeed at once, before the
    // current has taken hold, and the position check below would run too early.
    ASSERT_TRUE(run.run_until([&] { return !jelly.playing(); }, 2)) << "the current takes it";
    ASSERT_TRUE(jelly.handed_back(5));
    EXPECT_GT(run.where("Jellyfish").x, 58) << "carried past the narrow rocks";
    EXPECT_GE(current->mixIndex, 0);
    jelly.log("after the current");

    auto* bubble = run.component<dinosea::BulletBurst>("Bubble");
    // The bubble is followed instead of steered to, so the finger stays on it wherever it goes
    // until isBoo is set.
    ASSERT_TRUE(jelly.follow("Bubble", 8, [&] { return bubble->isBoo; }))
        << "swallowed by the bubble";
    run.run_for(0.2f);
    run.tap_world(run.where("Jellyfish/Bubble") + engine::Vec3{0.8f, 0, 0});
    run.run_for(1.1f);
    // The position is looked up again for the second tap, since more than a second has passed
    // since the first.
    run.tap_world(run.where("Jellyfish/Bubble") + engine::Vec3{0.8f, 0, 0});
    ASSERT_TRUE(jelly.handed_back(1)) << "two taps burst it";
    EXPECT_EQ(run.starts_of("2_green_out"), 1u);
    jelly.log("bubble burst");

    // Here the goal is read a single time, before the steering starts, unlike in follow.
    ASSERT_TRUE(run.steer_until("Jellyfish", run.where("Eddy"), 8, [&] {
        return !jelly.playing();
    })) << "the eddy spins it";
    ASSERT_TRUE(jelly.handed_back(2));
    EXPECT_EQ(run.starts_of("2_jellyfish_circle"), 1u);
    jelly.log("after the eddy");

    jelly.swim_to({101, -2, 0}, 1, 8);
    EXPECT_GE(run.starts_of("2_rockrain"), 1u) << "stones fall";
    jelly.swim_to({112, -3, 0}, 1, 8);
    jelly.log("before the chase");
}

// The chase: the anglerfish comes in from behind and closes in while the child only steers,
// then the child taps for speed and swims home, where the family cheers and the map comes back.
void ChaseToTheMap(LevelPlay& run, Jelly& jelly) {
    auto* fish = run.component<dinosea::AnkangEnemy>("Anglerfish");
    auto& input = run.h.engine().service<engine::Input>();
    // A point 7 units to the right of the jellyfish, computed afresh on each call. As the
    // jellyfish advances the finger advances too, so it never catches up with the finger and
    // stops.
    auto ahead = [&] { return run.screen_of(run.where("Jellyfish") + engine::Vec3{7, 0, 0}); };
    input.inject_touch_down(0, ahead());
    run.step();
    ASSERT_TRUE(run.run_until(
        [&] {
            input.inject_touch_move(0, ahead());
            return jelly.ctr()->isChase;
        },
        4));
    run.run_for(0.5f);
    // Positive while the anglerfish is behind, to the left. With a first gap of 10, the later one
    // has to be below 8 to pass.
    float first_gap = run.where("Jellyfish").x - run.where("Anglerfish").x;
    bool seen = false;
    // All 150 frames are run even after the fish has been seen, because the later gap is measured
    // at the end of them. `seen` stays true once set, and only the horizontal screen position
    // counts.
    for (int i = 0; i < 150; ++i) {
        input.inject_touch_move(0, ahead());
        run.step();
        engine::Vec3 s = engine::Camera::main()->world_to_screen(run.where("Anglerfish"));
        seen = seen || (s.x > 0 && s.x < engine::Camera::screen_width());
    }
    float later_gap = run.where("Jellyfish").x - run.where("Anglerfish").x;
    EXPECT_TRUE(seen) << "the predator comes on screen";
    EXPECT_LT(later_gap, first_gap - 2) << "and closes in";
    int frame = 0;
    ASSERT_TRUE(run.run_until(
        [&] {
            // On polls 1 to 9 the finger just moves along; on the tenth it is lifted and pressed
            // again, which the game can read as a tap. The step between the two puts them in
            // different frames, so each tap takes one extra frame inside the condition.
            if (++frame % 10 == 0) {
                input.inject_touch_up(0, ahead());
                run.step();
                input.inject_touch_down(0, ahead());
            } else {
                input.inject_touch_move(0, ahead());
            }
            return fish->isEnd;
        },
        20))
        << "swam home";
    input.inject_touch_up(0, ahead());
    run.step();
    jelly.log("home");
    ASSERT_TRUE(run.run_until([&] { return Clip(run, "Mum") == "kaixin"; }, 4))
        << "the parents cheer";
    EXPECT_EQ(Clip(run, "Dad"), "kaixin");
    // The midpoint between the parents: with them at x = 180 and x = 190, the distance is measured
    // from 185.
    engine::Vec2 parents = (run.where("Dad").xy() + run.where("Mum").xy()) * 0.5f;
    EXPECT_LT(engine::Vec2::distance(run.where("Jellyfish").xy(), parents), 5)
        << "the jellyfish is with its parents";
    EXPECT_EQ(run.starts_of("bgm_win"), 1u);
    ASSERT_TRUE(run.run_until_scene("choice", 10));
}

}  // namespace

TEST(JellyfishLevel, PlaysTheWholeLevelFromTheMapBackToTheMapByTouchesOnly) {
    LevelPlay run;
    Jelly jelly{run};
    MapToTheLandPart(run);
    // An ASSERT inside a stage function leaves only that function. This check ends the test as
    // well, so that later stages do not run on a game that never reached their starting point.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    LandPartToTheMachine(run);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ASSERT_TRUE(run.run_until_scene("s_2exp", 16)) << "the freed jellyfish leads to the sea";
    run.step(2);
    SeaToTheChase(run, jelly);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    ChaseToTheMap(run, jelly);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.starts_of("2_anm_magicgear"), 1u);
    // Each change of scene passes through "Loading", which counts as a scene here but has no entry
    // in the analytics list below.
    EXPECT_EQ(run.scenes_seen(),
              (std::vector<std::string>{"choice", "Loading", "s_2intro", "Loading", "s_2din",
                                        "Loading", "s_2exp", "Loading", "choice"}));
    // Enter and Exit come in pairs except for the last Enter_choice, because the run ends while
    // the map is still open.
    EXPECT_EQ(run.analytics(),
              (std::vector<std::string>{"Enter_choice", "Exit_choice", "Enter_s_2intro",
                                        "Exit_s_2intro", "Enter_s_2din", "Exit_s_2din",
                                        "Enter_s_2exp", "Exit_s_2exp", "Enter_choice"}));
    // Comparing with an empty list, instead of testing for emptiness, makes a failure print the
    // complaints themselves.
    EXPECT_EQ(run.complaints(), std::vector<std::string>{});
    std::printf("game time of the whole level, map to map: %.1f s\n", engine::Time::now());
}

