#include <gtest/gtest.h>

#include "characters/DinSwimming.h"
#include "characters/SeaTurtleCtr.h"
#include "characters/TurtleFllower.h"
#include "engine/input/GestureService.h"
#include "levels/turtle/ChaseShake.h"
#include "levels/turtle/EnterPlatform.h"
#include "levels/common/StartJumpWater.h"
#include "levels/turtle/EedDooor.h"
#include "levels/turtle/OreanCurrent.h"
#include "tests/levels/support/LevelPlay.h"

using level_test::LevelPlay;
using State = dinosea::SeaTurtleCtr::seaTurtleState;

namespace {

struct Turtle {
    LevelPlay& run;
    dinosea::SeaTurtleCtr* ctr() { return run.component<dinosea::SeaTurtleCtr>("Turtle"); }
    bool playing() { return ctr() && ctr()->_SeaTurtleState() == State::playerStr; }
    void log(const char* what) {
        auto p = run.where("Turtle");
        std::printf("%-28s t=%6.1f turtle (%.1f, %.1f) land %d state %d\n", what,
                    engine::Time::now(), p.x, p.y, ctr() ? ctr()->isLand : -1,
                    ctr() ? static_cast<int>(ctr()->_SeaTurtleState()) : -1);
    }
};

// The dive, the beach crossing, the current and the whirlpool, as a child swims them.
void PlayToTheStation(LevelPlay& run, Turtle& turtle) {
    auto* dive = run.component<dinosea::StartJumpWater>("Dive In");
    ASSERT_TRUE(run.run_until([&] { return dive->isAdd; }, 3)) << "the dive hands the turtle over";
    EXPECT_TRUE(turtle.playing());
    run.run_for(0.2f);
    turtle.log("after the dive");
    EXPECT_EQ(run.starts_of("bgm2"), 1u);

    run.steer("Turtle", {39.5f, 1, 0}, 1, 12);
    turtle.log("at the first shore");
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

// At the station: the fish come, and a tap on one opens the close-up.
void OpenTheCloseUp(LevelPlay& run) {
    auto* station = run.component<dinosea::EnterPlatform>("Cleaning Station");
    run.steer("Turtle", {139, -4, 0}, 1, 10);
    ASSERT_EQ(station->_FollowType(), dinosea::EnterPlatform::followType::follow)
        << "the cleaner fish come";
    run.run_for(2.5f);  // they swim up to the turtle
    run.tap_world(run.where("Cleaner Fish 1"));
    ASSERT_TRUE(run.run_until([&] { return station->InCloseUp(); }, 1))
        << "a tapped fish opens the close-up";
}

// From the start of the creature part to an open close-up.
void PlayToTheCloseUp(LevelPlay& run, Turtle& turtle) {
    ASSERT_TRUE(run.start("s_1exp"));
    run.step(2);
    PlayToTheStation(run, turtle);
    if (testing::Test::HasFatalFailure()) return;
    OpenTheCloseUp(run);
}

// In the close-up: the fish is steered over every spot; then the chase to the end shore and
// the ending, which goes back to the map.
void PlayFromTheCloseUpToTheMap(LevelPlay& run, Turtle& turtle) {
    auto* station = run.component<dinosea::EnterPlatform>("Cleaning Station");
    run.run_for(2.6f);  // behind the fade, then the fish may be steered
    turtle.log("in the close-up");
    for (int i = 1; i <= 5; ++i) {
        std::string spot = "Close-up/Spot " + std::to_string(i);
        engine::GameObject* s = run.object(spot);
        if (!s || s->parent() != run.object("Close-up")) continue;  // eaten on the way
        run.tap_world(run.where(spot));
        run.run_for(1.2f);
    }
    ASSERT_TRUE(run.run_until([&] { return !station->InCloseUp(); }, 6))
        << "every spot eaten: back to the level";
    turtle.log("back from the close-up");
    EXPECT_EQ(station->_FollowType(), dinosea::EnterPlatform::followType::eatFinsh);
    EXPECT_EQ(run.starts_of("1_spot_done"), 1u);

    ASSERT_TRUE(run.run_until([&] { return turtle.playing(); }, 2))
        << "handed back 0.6 s after the fade";
    auto* shark = run.component<dinosea::ChaseShake>("Predator");
    run.steer("Turtle", {166, -4, 0}, 1, 15);
    turtle.log("at the chase start");
    ASSERT_TRUE(run.run_until([&] { return shark->isChase; }, 2)) << "the predator shows up";
    turtle.log("chase starts");
    run.steer_until("Turtle", {206, 2, 0}, 40, [&] { return turtle.ctr()->isLand; });
    turtle.log("chase over");
    EXPECT_EQ(shark->GetShakeAnim(), dinosea::ChaseShake::ShakeAnim::sad) << "the predator gave up";

    auto* dad = run.component<engine::SkeletonAnimation>("Dad");
    auto* mum = run.component<engine::SkeletonAnimation>("Mum");
    bool parents_happy = false;
    ASSERT_TRUE(run.run_until(
        [&] {
            if (run.scene() != "s_1exp") return true;
            parents_happy = parents_happy || (dad->current_animation(0) == "ludi_kaixin" &&
                                              mum->current_animation(0) == "kaixin");
            return false;
        },
        12));
    EXPECT_TRUE(parents_happy) << "the parents cheer";
    ASSERT_TRUE(run.run_until_scene("choice", 6)) << "the ending goes back to the map";
    EXPECT_GE(run.starts_of("1_flashwave"), 1u);
    EXPECT_EQ(run.starts_of("1_tort_dive2"), 2u) << "one dive for each way back from land";
    EXPECT_EQ(run.starts_of("1_tort_landsand"), 1u);
    for (const char* clip : {"1_wave1", "1_bluefish_group", "start_game", "1_spot_done",
                             "1_shark_app", "bgm_win", "1_end_call"})
        EXPECT_EQ(run.starts_of(clip), 1u) << clip;
    EXPECT_EQ(run.starts_of("1_spot_over1") + run.starts_of("1_spot_over2") +
                  run.starts_of("1_spot_over3"),
              5u)
        << "every spot is cleaned once";
}

// From the map: the sea-turtle entry, the intro tapped through once it takes taps.
void MapToDinosaurPart(LevelPlay& run) {
    ASSERT_TRUE(run.start("choice"));
    run.step(2);
    engine::GameObject* entry = run.object("UI/Turtle");
    ASSERT_NE(entry, nullptr);
    run.tap(*entry);
    ASSERT_TRUE(run.run_until_scene("s_1intro", 6));
    run.run_for(1);
    run.tap_at({640, 360});
    ASSERT_TRUE(run.run_until_scene("s_1din", 6));
    run.step(2);
}

// The hero walks in and jumps into the bay; the child swims it to the baby turtle, taps the
// baby so it follows, swims on to the exit and taps the lever.
void DinosaurPartToTheDoor(LevelPlay& run) {
    auto* hero = run.component<dinosea::DinSwimming>("Dino");
    ASSERT_TRUE(run.run_until([&] { return hero->under_player_control(); }, 8))
        << "the jump hands over";
    auto* baby = run.component<dinosea::TurtleFllower>("Baby Turtle");
    ASSERT_TRUE(run.steer("Dino", {16, -3, 0}, 1.5f, 15));
    run.tap_world(run.where("Baby Turtle"));
    ASSERT_TRUE(run.run_until([&] { return baby->isFollow; }, 2)) << "a tap makes the baby follow";
    ASSERT_TRUE(run.steer("Dino", {42, -3, 0}, 1.5f, 20));
    run.run_for(1);
    run.tap_world(run.where("Exit/Lever"));
    ASSERT_TRUE(run.component<dinosea::EedDooor>("Exit/Lever")->isClick)
        << "the lever took the tap";
}

}  // namespace

TEST(TurtleLevel, PlaysTheWholeLevelFromTheMapBackToTheMapByTouchesOnly) {
    LevelPlay run;
    Turtle turtle{run};
    MapToDinosaurPart(run);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    DinosaurPartToTheDoor(run);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    auto* door = run.component<dinosea::EedDooor>("Exit/Lever");
    bool gears_turned = false;
    ASSERT_TRUE(run.run_until(
        [&] {
            if (run.scene() != "s_1din") return true;
            gears_turned = gears_turned || door->isRote;
            return false;
        },
        20));
    EXPECT_TRUE(gears_turned) << "the push turned the gears";
    ASSERT_TRUE(run.run_until_scene("s_1exp", 6)) << "the door leads to the creature part";
    run.step(2);
    PlayToTheStation(run, turtle);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    OpenTheCloseUp(run);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    PlayFromTheCloseUpToTheMap(run, turtle);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.starts_of("anm_gear"), 1u);
    EXPECT_EQ(run.starts_of("1_anm_catch"), 1u);
    EXPECT_EQ(run.scenes_seen(),
              (std::vector<std::string>{"choice", "Loading", "s_1intro", "Loading", "s_1din",
                                        "Loading", "s_1exp", "Loading", "choice"}));
    EXPECT_EQ(run.analytics(),
              (std::vector<std::string>{"Enter_choice", "Exit_choice", "Enter_s_1intro",
                                        "Exit_s_1intro", "Enter_s_1din", "Exit_s_1din",
                                        "Enter_s_1exp", "Exit_s_1exp", "Enter_choice"}));
    EXPECT_EQ(run.complaints(), std::vector<std::string>{});
    std::printf("game time of the whole level, map to map: %.1f s\n", engine::Time::now());
}

TEST(TurtleLevel, TheCreaturePartPlaysFromTheDiveToTheParentsAndBackToTheMap) {
    LevelPlay run;
    Turtle turtle{run};
    PlayToTheCloseUp(run, turtle);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    PlayFromTheCloseUpToTheMap(run, turtle);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.scenes_seen(), (std::vector<std::string>{"s_1exp", "Loading", "choice"}));
    EXPECT_EQ(run.analytics(),
              (std::vector<std::string>{"Enter_s_1exp", "Exit_s_1exp", "Enter_choice"}));
    EXPECT_EQ(run.complaints(), std::vector<std::string>{});
    std::printf("game time of the creature part: %.1f s\n", engine::Time::now());
}

namespace {

// Each test starts in an open close-up.
class TurtleCloseUp : public testing::Test {
  protected:
    void SetUp() override {
        PlayToTheCloseUp(run, turtle);
        station = run.component<dinosea::EnterPlatform>("Cleaning Station");
    }
    LevelPlay run;
    Turtle turtle{run};
    dinosea::EnterPlatform* station = nullptr;
};

}  // namespace

TEST_F(TurtleCloseUp,
       TheBackButtonLeavesTheCloseUpForWhereTheTurtleWasAndNoFishAnswersLaterTouches) {
    run.run_for(0.8f);  // behind the fade, the back button shows; the fish wait
    ASSERT_TRUE(run.object("Back Button")->active_self());
    EXPECT_FALSE(run.object("UI/Home")->active_in_hierarchy()) << "the level's UI is hidden";
    run.tap_world(run.where("Back Button"));
    EXPECT_EQ(station->_FollowType(), dinosea::EnterPlatform::followType::backClick);
    ASSERT_TRUE(run.run_until([&] { return !station->InCloseUp(); }, 2));
    ASSERT_TRUE(run.run_until([&] { return turtle.playing(); }, 2));
    engine::Vec3 back = run.where("Turtle");
    EXPECT_NEAR(back.x, station->initSeaturtlePos.x, 0.5f) << "back where it was";
    EXPECT_GT(engine::Vec2::distance(back.xy(), station->moveTarget), 3) << "not at the close-up";
    EXPECT_FALSE(run.object("Close-up")->active_self());
    EXPECT_TRUE(run.object("UI/Home")->active_in_hierarchy());
    std::size_t swims = run.starts_of("1_bluefish");
    run.run_for(2);  // past the fish's own two seconds
    run.tap_world(run.where("Turtle") + engine::Vec3{3, 0, 0});
    EXPECT_EQ(run.starts_of("1_bluefish"), swims) << "a put-away fish takes no touches";
    EXPECT_EQ(run.starts_of("common_button"), 1u);
    EXPECT_EQ(run.complaints(), std::vector<std::string>{});
}

namespace {

std::size_t SpotsEaten(LevelPlay& run) {
    return run.starts_of("1_spot_over1") + run.starts_of("1_spot_over2") +
           run.starts_of("1_spot_over3");
}

}  // namespace

TEST_F(TurtleCloseUp, TheBackButtonGoesOffWithTheLastSpot) {
    run.run_for(2.6f);  // behind the fade, then the fish may be steered
    for (int tries = 0; tries < 10 && SpotsEaten(run) < 5; ++tries) {
        std::string spot;  // the first still on the shell
        for (int i = 1; i <= 5 && spot.empty(); ++i) {
            std::string name = "Close-up/Spot " + std::to_string(i);
            engine::GameObject* s = run.object(name);
            if (s && s->parent() == run.object("Close-up")) spot = name;
        }
        ASSERT_FALSE(spot.empty());
        std::size_t eaten = SpotsEaten(run);
        run.tap_world(run.where(spot));
        run.run_until([&] { return SpotsEaten(run) > eaten; }, 3);
    }
    ASSERT_EQ(SpotsEaten(run), 5u);
    ASSERT_TRUE(run.object("Back Button")->active_self()) << "still on screen";
    run.tap_world(run.where("Back Button"));  // in the moment before the win is shown
    ASSERT_TRUE(run.run_until([&] { return !station->InCloseUp(); }, 6));
    EXPECT_EQ(run.starts_of("common_button"), 0u) << "the tap was not taken";
    EXPECT_EQ(station->_FollowType(), dinosea::EnterPlatform::followType::eatFinsh);
    EXPECT_EQ(run.starts_of("1_spot_done"), 1u);
    ASSERT_TRUE(run.run_until([&] { return turtle.playing(); }, 2));
    run.run_for(2);
    EXPECT_TRUE(turtle.playing()) << "handed back once, and not taken again";
    EXPECT_EQ(run.complaints(), std::vector<std::string>{});
}
