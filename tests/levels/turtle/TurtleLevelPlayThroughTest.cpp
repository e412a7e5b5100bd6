/*
 * Plays the sea-turtle level through touches and checks what the child would see and hear. The
 * helpers each play one stretch and hand the run on in the state the next one expects: map and
 * intro, the bay, the way to the cleaning station, the close-up, then the chase and the ending. A
 * ChildView watches every frame meanwhile, and its findings are checked once a stretch is over. A
 * fatal assertion leaves just the helper it is in, so callers look at HasFatalFailure() before
 * they go on. The fixture tests at the end start from an open close-up and try its back button.
 */
#include <gtest/gtest.h>

#include "characters/DinSwimming.h"
#include "characters/SeaTurtleCtr.h"
#include "characters/TurtleFllower.h"
#include "engine/input/GestureService.h"
#include "levels/common/StartJumpWater.h"
#include "levels/turtle/ChaseShake.h"
#include "levels/turtle/EedDooor.h"
#include "levels/turtle/EnterPlatform.h"
#include "levels/turtle/OreanCurrent.h"
#include "tests/levels/support/LevelPlay.h"
#include "tests/levels/turtle/TurtlePlay.h"

using level_test::LevelPlay;
using turtle_play::ChildView;
using turtle_play::Turtle;

namespace {

// The footprints left on the sand are all gone again a while after the turtle walked.
void ExpectFootprintsFaded() {
    // Looks through every loaded scene for sprites with "footprint" in their name. Shown() takes
    // an alpha of 0.05 or less as gone, so a print may still exist as an object as long as it is
    // faded out.
    std::size_t left = 0;
    for (engine::Scene* scene : engine::Scene::loaded())
        scene->for_each_object([&](engine::GameObject& g) {
            auto* sprite = g.get_component<engine::SpriteRenderer>();
            if (!sprite || sprite->sprite.find("footprint") == std::string::npos) return;
            if (turtle_play::Shown(&g)) ++left;
        });
    EXPECT_EQ(left, 0u) << "footprints that never fade";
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
    turtle_play::PlayToTheStation(run, turtle);
    // A failed assertion in PlayToTheStation returns from that function alone; without this check
    // the run would go on from the wrong place and report misleading failures.
    if (testing::Test::HasFatalFailure()) return;
    OpenTheCloseUp(run);
}

// In the close-up: the fish is steered over every spot; then the chase to the end shore and
// the ending, which goes back to the map.
void PlayFromTheCloseUpToTheMap(LevelPlay& run, Turtle& turtle, ChildView& view) {
    auto* station = run.component<dinosea::EnterPlatform>("Cleaning Station");
    run.run_for(2.6f);  // behind the fade, then the fish may be steered
    turtle.log("in the close-up");
    EXPECT_TRUE(turtle_play::Shown(run.object("Close-up/Shell")) &&
                turtle_play::OnScreen(run.where("Close-up/Shell")))
        << "the close-up shows the shell";
    for (int i = 1; i <= 5; ++i) {
        std::string spot = "Close-up/Spot " + std::to_string(i);
        EXPECT_TRUE(turtle_play::OnScreen(run.where(spot)) &&
                    run.object(spot)->get_component_in_children<engine::SpriteRenderer>())
            << "and its spots: " << spot;
    }
    // Taps the spots in order and gives the fish 1.2 s for each. A spot that is missing or no
    // longer a child of Close-up counts as eaten, since the fish can pass over a later spot on its
    // way to an earlier one.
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
    // Fetched while s_1exp is loaded, and used below only until the turtle is ashore in that same
    // scene.
    auto* shark = run.component<dinosea::ChaseShake>("Predator");
    run.steer("Turtle", {166, -4, 0}, 1, 15);
    turtle.log("at the chase start");
    ASSERT_TRUE(run.run_until([&] { return shark->isChase; }, 2)) << "the predator shows up";
    turtle.log("chase starts");
    // Both distances are taken only from the frame the predator first comes on screen. With gaps
    // of 12, 14 and then 9 after that, closest is 9 and farthest 14, and 9 < 14 - 1 passes. If it
    // is never seen they stay at 1000 and 0, and the check below fails as well.
    bool predator_seen = false;
    float closest = 1000, farthest_after_seen = 0;
    // The condition doubles as a probe: it measures the gap each time it is asked and ends the
    // steering when the turtle reaches land.
    run.steer_until("Turtle", {206, 2, 0}, 40, [&] {
        engine::Vec3 p = run.where("Predator");
        float gap = engine::Vec2::distance(p.xy(), run.where("Turtle").xy());
        if (turtle_play::OnScreen(p)) predator_seen = true;
        if (predator_seen) {
            closest = std::min(closest, gap);
            farthest_after_seen = std::max(farthest_after_seen, gap);
        }
        return turtle.ctr()->isLand;
    });
    turtle.log("chase over");
    EXPECT_TRUE(predator_seen) << "the predator comes into the picture";
    EXPECT_LT(closest, farthest_after_seen - 1) << "and closes in on a turtle that does not tap";
    EXPECT_EQ(shark->GetShakeAnim(), dinosea::ChaseShake::ShakeAnim::sad) << "the predator gave up";

    auto* dad = run.component<engine::SkeletonAnimation>("Dad");
    auto* mum = run.component<engine::SkeletonAnimation>("Mum");
    bool parents_happy = false;
    ASSERT_TRUE(run.run_until(
        [&] {
            // This has to come first: dad and mum were fetched from s_1exp and must not be used
            // once another scene has taken its place.
            if (run.scene() != "s_1exp") return true;
            bool cheering =
                dad->current_animation(0) == "ludi_kaixin" && mum->current_animation(0) == "kaixin";
            // Runs on the first cheering frame alone, because parents_happy is set just below. The
            // place of the parents and the state of the footprints are therefore judged at the
            // moment the cheer begins, and the wait goes on until the scene changes.
            if (cheering && !parents_happy) {
                EXPECT_LT(engine::Vec2::distance(run.where("Dad").xy(), run.where("Turtle").xy()),
                          6)
                    << "the parents meet the turtle";
                EXPECT_TRUE(turtle_play::OnScreen(run.where("Dad")) &&
                            turtle_play::OnScreen(run.where("Mum")))
                    << "in the picture";
                ExpectFootprintsFaded();
            }
            parents_happy = parents_happy || cheering;
            return false;
        },
        12));
    EXPECT_TRUE(parents_happy) << "the parents cheer";
    // The view collected these extremes on the way, so a single frame above the waterline or off
    // the beach is enough to fail here, even if the turtle or hatchling came back.
    EXPECT_LE(view.highest_swim, turtle_play::kWaterline + 0.05f)
        << "the turtle never swims in the air";
    EXPECT_TRUE(view.hatched) << "the egg hatched under the turtle's foot";
    EXPECT_GE(view.hatchling_left, turtle_play::kBeachLeft) << "the hatchling keeps to the beach";
    EXPECT_LE(view.hatchling_right, turtle_play::kBeachRight) << "the hatchling keeps to the beach";
    ASSERT_TRUE(run.run_until_scene("choice", 6)) << "the ending goes back to the map";
    EXPECT_GE(run.starts_of("1_flashwave"), 1u);
    // The two ways back are from the first beach and from the ledge past the whirlpool, both
    // walked in PlayToTheStation.
    EXPECT_EQ(run.starts_of("1_tort_dive2"), 2u) << "one dive for each way back from land";
    EXPECT_EQ(run.starts_of("1_tort_landsand"), 1u);
    for (const char* clip : {"1_wave1", "1_bluefish_group", "start_game", "1_spot_done",
                             "1_shark_app", "bgm_win", "1_end_call"})
        EXPECT_EQ(run.starts_of(clip), 1u) << clip;
    // Any of the three clips may sound for a spot, so the sum is checked and not each clip.
    EXPECT_EQ(run.starts_of("1_spot_over1") + run.starts_of("1_spot_over2") +
                  run.starts_of("1_spot_over3"),
              5u)
        << "every spot is cleaned once";
}

// From the map: the sea-turtle entry; the child watches the intro until the claw catches the
// turtle, then taps on.
void MapToDinosaurPart(LevelPlay& run, ChildView& view) {
    ASSERT_TRUE(run.start("choice"));
    run.step(2);
    engine::GameObject* entry = run.object("UI/Turtle");
    ASSERT_NE(entry, nullptr);
    run.tap(*entry);
    ASSERT_TRUE(run.run_until_scene("s_1intro", 6));
    // claw_miss is -1 until the view sees the claw's closing animation begin; then it holds the
    // turtle's distance from the point where the claw closes, and so cannot be negative.
    ASSERT_TRUE(run.run_until([&] { return view.claw_miss >= 0; }, 8)) << "the claw closes";
    EXPECT_LT(view.claw_miss, 0.5f) << "on the turtle, not on empty water";
    run.run_for(0.5f);
    run.tap_at({640, 360});
    ASSERT_TRUE(run.run_until_scene("s_1din", 6));
    run.step(2);
}

// The hero walks in and jumps into the bay; the child swims it over the coins, taps a rock and
// the chest, swims to the baby turtle, taps the baby so it follows, swims on over the last
// coins to the exit and taps the lever.
void DinosaurPartToTheDoor(LevelPlay& run) {
    auto* hero = run.component<dinosea::DinSwimming>("Dino");
    ASSERT_TRUE(run.run_until([&] { return hero->under_player_control(); }, 8))
        << "the jump hands over";
    auto* baby = run.component<dinosea::TurtleFllower>("Baby Turtle");
    ASSERT_TRUE(run.steer("Dino", {4.5f, -3, 0}, 1, 15));
    ASSERT_TRUE(run.steer("Dino", {7.5f, -3, 0}, 1, 8));
    // Counted before the tap, so that clicks already played in the run do not matter.
    std::size_t clicks = run.starts_of("common_click");
    run.tap_world(run.where("Rock 1"));
    EXPECT_EQ(run.starts_of("common_click"), clicks + 1) << "a rock answers a tap";
    run.tap_world(run.where("Chest"));
    ASSERT_TRUE(run.steer("Dino", {16, -3, 0}, 1.5f, 15));
    EXPECT_TRUE(run.object("Chest Lid/Open")->active_self()) << "the tapped chest opened";
    // The coins are children of the chest, so an empty chest means that all of them were taken.
    EXPECT_EQ(run.object("Chest")->child_count(), 0u) << "and its coins were collected";
    run.tap_world(run.where("Baby Turtle"));
    ASSERT_TRUE(run.run_until([&] { return baby->isFollow; }, 2)) << "a tap makes the baby follow";
    ASSERT_TRUE(run.steer("Dino", {26.5f, -2, 0}, 1, 15));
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
    // The view adds a callback holding its own address to run, so it is made before the first
    // scene starts and has to stay in this scope while the run steps.
    ChildView view(run);
    MapToDinosaurPart(run, view);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    DinosaurPartToTheDoor(run);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    // Starting values for the wait below: the gear is judged by how far it turns from here, the
    // wheel by the highest point it reaches.
    float gear_start = run.object("Exit/Gears/Gear")->transform().rotation();
    bool gear_turned = false;
    float rise = run.where("Exit/Gears/Rise").y;
    bool falls_stopped = false;
    ASSERT_TRUE(run.run_until(
        [&] {
            // Leaving the scene ends the wait too, as its objects can no longer be looked up.
            // falls_stopped then stays false, so the check after the wait tells the two endings
            // apart.
            if (run.scene() != "s_1din") return true;
            auto* mist = run.component<engine::ParticleSystem>("Exit/Waterfall/Falls Mist");
            auto* drops = run.component<engine::ParticleSystem>("Exit/Falls Particles");
            // Stopped means that the falls picture is hidden and neither particle system emits. A
            // particle system that is not there counts as stopped.
            falls_stopped = !turtle_play::Shown(run.object("Exit/Waterfall/Falls")) &&
                            !(mist && mist->is_active_and_enabled() && mist->is_emitting()) &&
                            !(drops && drops->is_emitting());
            if (falls_stopped) return true;
            float turn = run.object("Exit/Gears/Gear")->transform().rotation() - gear_start;
            // Remembered once seen, and taken without its sign, so a turn either way counts and
            // the gear may turn back later.
            gear_turned = gear_turned || std::abs(turn) > 10;
            rise = std::max(rise, run.where("Exit/Gears/Rise").y);
            return false;
        },
        20));
    EXPECT_TRUE(falls_stopped) << "the falls stop";
    EXPECT_TRUE(gear_turned) << "the push turned the gears";
    EXPECT_GT(rise, -6.5f) << "and raised the gate's wheel";
    // The view keeps coin names in a set, so a coin that spins for many frames is still one entry
    // and 5 means five different coins.
    EXPECT_EQ(view.coins_spun.size(), 5u) << "every coin spun as it was collected";
    EXPECT_LT(view.void_at, 0) << "nothing but sea and sand on screen in the bay";
    ASSERT_TRUE(run.run_until_scene("s_1exp", 20)) << "the door leads to the creature part";
    run.step(2);
    turtle_play::PlayToTheStation(run, turtle);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    OpenTheCloseUp(run);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    PlayFromTheCloseUpToTheMap(run, turtle, view);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    EXPECT_EQ(run.starts_of("anm_gear"), 1u);
    EXPECT_EQ(run.starts_of("1_anm_catch"), 1u);
    // A Loading scene stands between each two parts. The analytics list below has no entries for
    // it, and its last Enter_choice has no Exit because the run ends on the map.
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

// Starts straight in s_1exp, so the creature part can fail or pass without the map, the intro and
// the bay before it.
TEST(TurtleLevel, TheCreaturePartPlaysFromTheDiveToTheParentsAndBackToTheMap) {
    LevelPlay run;
    Turtle turtle{run};
    ChildView view(run);
    PlayToTheCloseUp(run, turtle);
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    PlayFromTheCloseUpToTheMap(run, turtle, view);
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
    // If the play up to the close-up fails fatally, GoogleTest skips the test body, so the tests
    // need no check of their own. The station is looked up afterwards because it belongs to the
    // scene that was just loaded.
    void SetUp() override {
        PlayToTheCloseUp(run, turtle);
        station = run.component<dinosea::EnterPlatform>("Cleaning Station");
    }
    // Declared before turtle, which keeps a reference to it; members are built in this order.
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
    // Two checks, since the turtle is moved for the close-up: it has to be near the place saved on
    // entry and also well away from moveTarget.
    engine::Vec3 back = run.where("Turtle");
    EXPECT_NEAR(back.x, station->initSeaturtlePos.x, 0.5f) << "back where it was";
    EXPECT_GT(engine::Vec2::distance(back.xy(), station->moveTarget), 3) << "not at the close-up";
    EXPECT_FALSE(run.object("Close-up")->active_self());
    EXPECT_TRUE(run.object("UI/Home")->active_in_hierarchy());
    // The fish's swim sound stands for an answered touch: the count taken here must not change
    // after the tap beside the turtle.
    std::size_t swims = run.starts_of("1_bluefish");
    run.run_for(2);  // past the fish's own two seconds
    run.tap_world(run.where("Turtle") + engine::Vec3{3, 0, 0});
    EXPECT_EQ(run.starts_of("1_bluefish"), swims) << "a put-away fish takes no touches";
    EXPECT_EQ(run.starts_of("common_button"), 1u);
    EXPECT_EQ(run.complaints(), std::vector<std::string>{});
}

namespace {

// One of three clips sounds as a spot is cleaned, so their sum since the start of the run is the
// number of spots eaten.
std::size_t SpotsEaten(LevelPlay& run) {
    return run.starts_of("1_spot_over1") + run.starts_of("1_spot_over2") +
           run.starts_of("1_spot_over3");
}

}  // namespace

TEST_F(TurtleCloseUp, TheBackButtonGoesOffWithTheLastSpot) {
    run.run_for(2.6f);  // behind the fade, then the fish may be steered
    // Aims anew at the first spot left on each try, as one swim can clean more than one. A swim
    // that cleans nothing within 3 s costs one of the ten tries. The loop ends as soon as the
    // fifth clip has started, which leaves time to tap the back button before the win is shown.
    for (int tries = 0; tries < 10 && SpotsEaten(run) < 5; ++tries) {
        std::string spot;  // the first still on the shell
        for (int i = 1; i <= 5 && spot.empty(); ++i) {
            std::string name = "Close-up/Spot " + std::to_string(i);
            engine::GameObject* s = run.object(name);
            // An eaten spot may still exist under another parent, so being found by name is not
            // enough.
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
    // In the test above the same button plays common_button once when it takes a tap, so silence
    // here means it was already off.
    EXPECT_EQ(run.starts_of("common_button"), 0u) << "the tap was not taken";
    EXPECT_EQ(station->_FollowType(), dinosea::EnterPlatform::followType::eatFinsh);
    EXPECT_EQ(run.starts_of("1_spot_done"), 1u);
    ASSERT_TRUE(run.run_until([&] { return turtle.playing(); }, 2));
    // Leaves time for a late second hand-over, which would take the turtle out of the player's
    // control again.
    run.run_for(2);
    EXPECT_TRUE(turtle.playing()) << "handed back once, and not taken again";
    EXPECT_EQ(run.complaints(), std::vector<std::string>{});
}
