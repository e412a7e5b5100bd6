/*
 * Plays creature controllers in small fixture scenes and checks what a child would see and hear:
 * position, facing, clip and sounds. Apart from the table of turning clips, a test builds a
 * CharacterRun, takes the controller component from it, sets flags or states on that component
 * directly, then drives touches and time through the run and reads the results back. Sound starts
 * add up over a run, so tests call forget_sounds where set-up or an earlier phase would spoil a
 * count. Whether the child or a script is in control is set first where it matters, because it
 * changes how touches and sounds behave.
 */
#include <gtest/gtest.h>

#include "characters/AcalephSwimming.h"
#include "characters/CrocoCtr.h"
#include "characters/PenguinCtr.h"
#include "characters/SeaTurtleCtr.h"
#include "characters/SharkCtr.h"
#include "engine/core/Time.h"
#include "framework/behaviours/ControllerShape.h"
#include "support/CharacterRun.h"

using dinosea::AcalephSwimming;
using dinosea::CrocoCtr;
using dinosea::PenguinCtr;
using dinosea::SharkCtr;
using test_support::CharacterRun;

namespace {

const std::vector<std::string> kInWater = {"in_water1", "in_water2", "in_water3"};
const std::vector<std::string> kOutWater = {"out_water1", "out_water2", "out_water3"};

// One creature's row for the shared crossing test. into_water runs once before counting starts,
// and is where a creature that can also stand on land is put into its swimming state.
struct Crossing {
    const char* fixture;
    const char* path;
    const char* air_ambience;
    std::function<void(CharacterRun&)> into_water;
};

// GoogleTest finds this by argument-dependent lookup and prints the path for a parameter instead
// of its raw bytes.
void PrintTo(const Crossing& c, std::ostream* os) {
    *os << c.path;
}

class HeadCrossing : public ::testing::TestWithParam<Crossing> {};

}  // namespace

// In the creature scenes "waterColl" is the air above the waterline (from y = 1 up): the head
// entering it comes out of the water.
TEST_P(HeadCrossing, EachCrossingSplashesOnceAndSwapsTheAmbience) {
    const Crossing& c = GetParam();
    CharacterRun run(c.fixture);
    c.into_water(run);
    // One step lets the set-up take effect, and forgetting afterwards keeps its sounds out of the
    // splash counts.
    run.step();
    run.forget_sounds();
    std::string head = std::string(c.path) + "/Head";
    // The head counts as out above y = 0.75, a quarter unit below where the air begins, so a head
    // at 0.8 is already out.
    auto head_out = [&] { return run.position(head).y > 1 - 0.25f; };
    int exits = 0, entries = 0;
    bool was_out = head_out();
    // watch compares each frame with the one before and counts only changes. was_out and both
    // counters live outside it, so the second call carries on from the first and no crossing
    // between the two is lost.
    auto watch = [&](float seconds) {
        for (double end = engine::Time::now() + seconds; engine::Time::now() < end;) {
            run.step();
            bool out = head_out();
            exits += out && !was_out;
            entries += !out && was_out;
            was_out = out;
        }
    };
    run.finger_down({1, 5, 0});
    watch(2.5f);
    // At least one, not exactly one: bobbing at the surface can add crossings, and the sound
    // counts below are held to whatever number was seen.
    EXPECT_GE(exits, 1);
    // The ambience follows where the head is now (it may bob back under at the surface).
    EXPECT_EQ(run.sounding(c.air_ambience), head_out());
    EXPECT_EQ(run.sounding("amb_water"), !head_out());
    run.finger_move({1, -4.5f, 0});
    watch(2.5f);
    EXPECT_GE(entries, 1);
    // These compare totals over both watches, since neither the sounds nor the counters are reset
    // between them. Three exits need exactly three out-of-water splashes, whichever of the
    // variants played.
    EXPECT_EQ(run.starts_of_any(kOutWater), static_cast<std::size_t>(exits));
    EXPECT_EQ(run.starts_of_any(kInWater), static_cast<std::size_t>(entries));
    EXPECT_FALSE(run.sounding(c.air_ambience));
    EXPECT_TRUE(run.sounding("amb_water"));
}

// The last lambda names each instance after its path. GoogleTest needs such names to be unique and
// made of letters, digits or underscores, so a nested path with a slash would not do here.
INSTANTIATE_TEST_SUITE_P(
    Creatures, HeadCrossing,
    ::testing::Values(Crossing{"turtle_swim", "Turtle", "1_amb_air2", [](CharacterRun&) {}},
                      Crossing{"shark_swim", "Shark", "1_amb_air2", [](CharacterRun&) {}},
                      Crossing{"croc_swim", "Crocodile", "3_amb_jungle",
                               [](CharacterRun& r) {
                                   auto* c = r.component<CrocoCtr>("Crocodile");
                                   c->isLand = false;
                                   c->_CrocoAnim(CrocoCtr::crocoAnim::waterIdle);
                               }},
                      Crossing{"penguin_swim", "Penguin", "1_amb_air2",
                               [](CharacterRun& r) {
                                   auto* c = r.component<PenguinCtr>("Penguin");
                                   c->isLand = false;
                                   c->_PenguinAnim(PenguinCtr::penguinAnim::idleWater);
                               }}),
    [](const auto& info) { return std::string(info.param.path); });

TEST(CrocoCtr, TheSingleCrocodileIsReachableOnlyWhileItLives) {
    {
        // The inner block ends this run before the later scenes are built, so the scenes never
        // overlap.
        CharacterRun run("croc_swim");
        CrocoCtr* croc = run.component<CrocoCtr>("Crocodile");
        EXPECT_EQ(CrocoCtr::Instance(), croc);
        EXPECT_EQ(dinosea::ControllerShape::Crocodile(), croc);
        engine::GameObject::destroy(&croc->game_object());
        // The instance is checked after a full step, which gives the destruction time to be
        // carried out.
        run.step();
        EXPECT_EQ(CrocoCtr::Instance(), nullptr);
        EXPECT_EQ(dinosea::ControllerShape::Crocodile(), nullptr);
    }
    // A later scene without a crocodile never reaches the one of an earlier scene.
    { CharacterRun run("croc_swim"); }
    CharacterRun later("shark_swim");
    EXPECT_EQ(CrocoCtr::Instance(), nullptr);
}

TEST(CrocoCtr, InTheWaterIdleItGlidesToAStopAndTiltsAlsoUnderSystemControl) {
    CharacterRun run("croc_swim");
    auto* croc = run.component<CrocoCtr>("Crocodile");
    croc->isLand = false;
    croc->_CrocoState(CrocoCtr::crocoState::system);
    // Starting at speed 5, the crocodile must still travel more than 0.3 units, yet stand at
    // exactly 0 within the second; a stop on the spot would fail the first check.
    croc->tempSpeed = 5;
    croc->_CrocoAnim(CrocoCtr::crocoAnim::waterIdle);
    float x = run.position("Crocodile").x;
    run.run_for(1);
    EXPECT_GT(run.position("Crocodile").x, x + 0.3f);
    EXPECT_EQ(croc->tempSpeed, 0);
    EXPECT_NEAR(run.heading("Crocodile"), 10, 2);
}

TEST(CrocoCtr, ChangingSwimStatesStopsTheLoopAndStartsItAgainAfterAPause) {
    CharacterRun run("croc_swim");
    auto* croc = run.component<CrocoCtr>("Crocodile");
    croc->isLand = false;
    croc->_CrocoState(CrocoCtr::crocoState::system);
    croc->_CrocoAnim(CrocoCtr::crocoAnim::quickSwim);
    run.run_for(0.5f);
    EXPECT_TRUE(run.sounding("dino_swim_loop"));
    croc->_CrocoAnim(CrocoCtr::crocoAnim::swim);
    EXPECT_FALSE(run.sounding("dino_swim_loop"));
    // The loop is silent 0.3 s after the change and sounding at 0.45 s, which brackets the pause
    // without fixing its exact length.
    run.run_for(0.3f);
    EXPECT_FALSE(run.sounding("dino_swim_loop"));
    run.run_for(0.15f);
    EXPECT_TRUE(run.sounding("dino_swim_loop"));
}

TEST(CrocoCtr, OnLandATouchOnEitherSideWalksThatWayWithCrawlSoundsOnlyUnderPlayerControl) {
    CharacterRun run("croc_swim");
    auto* croc = run.component<CrocoCtr>("Crocodile");
    croc->isLand = true;
    croc->_CrocoAnim(CrocoCtr::crocoAnim::landIdle);
    const std::vector<std::string> crawl = {"crocodile_crawl1", "crocodile_crawl2",
                                            "crocodile_crawl3", "crocodile_crawl4"};
    run.hold({-8, -2, 0}, 1.2f);
    EXPECT_TRUE(run.faces_left("Crocodile"));
    EXPECT_LT(run.position("Crocodile").x, -2);
    EXPECT_GE(run.starts_of_any(crawl), 2u);
    run.finger_up();
    // Clears the crawl sounds of the walk under the child's control, so the zero below speaks for
    // the system-controlled walk alone.
    run.forget_sounds();
    croc->_CrocoState(CrocoCtr::crocoState::system);
    croc->_CrocoAnim(CrocoCtr::crocoAnim::walk);
    run.run_for(1.2f);
    EXPECT_EQ(run.starts_of_any(crawl), 0u);
}

TEST(SharkCtr, SadnessSlowsItForGoodAndTheEatingSoundComesWhateverFollows) {
    CharacterRun run("shark_swim");
    auto* shark = run.component<SharkCtr>("Shark");
    shark->_ShakeAnim(SharkCtr::shakeAnim::sad);
    // Swimming again after being sad must not restore the former top speed.
    shark->_ShakeAnim(SharkCtr::shakeAnim::swim);
    EXPECT_EQ(shark->maxSpeed, 5);
    run.forget_sounds();
    shark->_ShakeAnim(SharkCtr::shakeAnim::eat);
    // The state changes to happy 0.2 s into eating and the count is taken at 0.45 s. A sound tied
    // to staying in the eat state could be lost, and one started again by the change would make
    // the count 2.
    run.run_for(0.2f);
    shark->_ShakeAnim(SharkCtr::shakeAnim::happy);
    run.run_for(0.25f);
    EXPECT_EQ(run.starts_of_any({"4_eat1", "4_eat2", "4_eat3"}), 1u);
    EXPECT_TRUE(run.component<engine::ParticleSystem>("Shark/Bubbles")->is_emitting());
}

TEST(SharkCtr, InTheStillStatesItStaysPutWhateverItsSpeed) {
    for (auto still : {SharkCtr::shakeAnim::happy, SharkCtr::shakeAnim::eat,
                       SharkCtr::shakeAnim::swimNoMove, SharkCtr::shakeAnim::gult}) {
        // A fresh scene for each state keeps position and speed from carrying over.
        CharacterRun run("shark_swim");
        auto* shark = run.component<SharkCtr>("Shark");
        shark->_ShakeState(SharkCtr::shakeState::system);  // a script plays the state
        shark->tempSpeed = 6;
        shark->_ShakeAnim(still);
        engine::Vec3 at = run.position("Shark");
        run.hold({8, -2, 0}, 0.5f);
        // Exact equality is meant: even a small drift during the held touch counts as movement.
        EXPECT_EQ(test_support::distance(run.position("Shark"), at), 0);
        EXPECT_EQ(shark->tempSpeed, 6);  // what the camera's look-ahead still reads
    }
}

TEST(AcalephSwimming, TheTurnIntoIdleDependsOnTheAngleAndTheGlow) {
    struct Case {
        float z;
        const char* dark;
        const char* glowing;
    };
    // At 65 degrees the dark and glowing clips differ in their leading number as well as in the
    // suffix, so the glowing name cannot be made by appending to the dark one.
    const Case cases[] = {{65, "1xuanzhuan", "2xuanzhuan_fagu"},
                          {100, "", ""},
                          {300, "1xuanzhuan", "1xuanzhuan_fagu"},
                          {200, "2xuanzhuan", "2xuanzhuan_fagu"},
                          {30, "1xuanzhuan", "1xuanzhuan_fagu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        EXPECT_EQ(AcalephSwimming::turning_clip(c.z, false), c.dark);
        EXPECT_EQ(AcalephSwimming::turning_clip(c.z, true), c.glowing);
    }
}

TEST(AcalephSwimming, CrossingHeightZeroSwitchesToTheGlowingTwinInTheSameStep) {
    CharacterRun run("jelly_swim");
    auto* jelly = run.component<AcalephSwimming>("Jellyfish");
    run.finger_down({0, -6, 0});
    EXPECT_EQ(run.clip("Jellyfish"), "youyong_faguang");
    run.finger_move({0, 2, 0});
    // The checks follow run_until without another step, so a switch that came one frame late would
    // fail. Height 0 itself belongs to the dark side, as the two conditions show: y >= 0 going up,
    // y < 0 going down.
    ASSERT_TRUE(run.run_until([&] { return run.position("Jellyfish").y >= 0; }, 5));
    EXPECT_FALSE(jelly->isShine);
    EXPECT_EQ(run.clip("Jellyfish"), "youyong");
    run.finger_move({0, -6, 0});
    ASSERT_TRUE(run.run_until([&] { return run.position("Jellyfish").y < 0; }, 5));
    EXPECT_EQ(run.clip("Jellyfish"), "youyong_faguang");
}

TEST(AcalephSwimming, HeldByAnAnemoneEveryPressStrugglesAndEveryReleaseHangs) {
    CharacterRun run("jelly_swim");
    auto* jelly = run.component<AcalephSwimming>("Jellyfish");
    jelly->isSeaAnemone = true;
    jelly->_AcaleCtr(AcalephSwimming::AcaleCtr::systemCtr);
    // The second round shows that a release leaves the jellyfish ready to struggle again, rather
    // than reacting to the first press alone.
    for (int i = 0; i < 2; ++i) {
        run.finger_down({5, -2, 0});
        EXPECT_EQ(jelly->_AcaleAnim(), AcalephSwimming::AcaleAnimType::struggle);
        run.finger_up();
        EXPECT_EQ(jelly->_AcaleAnim(), AcalephSwimming::AcaleAnimType::grasp2);
    }
}

TEST(AcalephSwimming, ATouchOnItselfNeitherSteersNorCountsAsAChaseTap) {
    CharacterRun run("jelly_swim");
    auto* jelly = run.component<AcalephSwimming>("Jellyfish");
    jelly->isChase = true;
    run.tap(run.position("Jellyfish"));
    EXPECT_EQ(jelly->_AcaleAnim(), AcalephSwimming::AcaleAnimType::idle);
    EXPECT_EQ(jelly->ChaseClickNum, 0);
    // The same tap beside the jellyfish does count, which proves the 0 above came from where the
    // touch landed and not from chase counting being off.
    run.tap({5, -2, 0});
    EXPECT_EQ(jelly->ChaseClickNum, 1);
}

TEST(PenguinCtr, ATouchOnTheIceWalksQuicklySlowlyWhenMuddyAndOnlyTurnsAgainstAWall) {
    struct Case {
        const char* what;
        bool slow;
        bool wall;
        PenguinCtr::penguinAnim state;
        float speed;
    };
    const Case cases[] = {{"default", false, false, PenguinCtr::penguinAnim::walkQuick, 3},
                          {"muddy", true, false, PenguinCtr::penguinAnim::walk, 1},
                          {"wall", false, true, PenguinCtr::penguinAnim::idleland, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CharacterRun run("penguin_swim");
        auto* penguin = run.component<PenguinCtr>("Penguin");
        penguin->isLand = true;
        penguin->isSlowDownSpeed = c.slow;
        penguin->isLandWall = c.wall;
        float x = run.position("Penguin").x;
        run.hold({-8, -2, 0}, 1);
        EXPECT_EQ(penguin->_PenguinAnim(), c.state);
        EXPECT_TRUE(run.faces_left("Penguin"));
        // The walk goes left, so the start minus the end is positive. Over one second the distance
        // equals the speed: 3 allows an error of 0.31, while the extra 0.01 leaves the wall case,
        // with speed 0, some tolerance.
        EXPECT_NEAR(x - run.position("Penguin").x, c.speed * 1.0f, c.speed * 0.1f + 0.01f);
    }
}

TEST(PenguinCtr, ATapWhileDroppingPushesItOnOnlyInsideTheDropStretch) {
    struct Case {
        float x;
        bool chase;
        bool pushed;
    };
    // Both ends of the stretch are excluded: -27 and -16 give no push, -26.9 and -16.1 do. At -20
    // the position would allow it, but the chase flag prevents it.
    const Case cases[] = {{-27, false, false},
                          {-26.9f, false, true},
                          {-16.1f, false, true},
                          {-16, false, false},
                          {-20, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        nlohmann::json scene = CharacterRun::fixture("penguin_swim");
        // Objects are picked by their place in the fixture's list, so reordering penguin_swim
        // breaks this set-up. Object 0 is moved to the same x as the penguin.
        scene["objects"][4]["position"] = {c.x, -2, 0};
        scene["objects"][4]["components"][0]["fields"]["confimeX"] = {-40, 12};
        scene["objects"][0]["position"] = {c.x, 0, -10};
        CharacterRun run("drop", scene);
        auto* penguin = run.component<PenguinCtr>("Penguin");
        penguin->isChase = c.chase;
        penguin->_PenguinCtr(PenguinCtr::penguinCtr::systemCtr);
        penguin->_PenguinAnim(PenguinCtr::penguinAnim::dropWater);
        run.tap({c.x + 3, -2, 0});
        run.run_for(0.1f);
        // An assertion rather than an expectation, because the next line dereferences the pointer.
        ASSERT_NE(penguin->pengRigi.get(), nullptr);
        EXPECT_EQ(penguin->pengRigi->velocity().x > 0.5f, c.pushed);
    }
}

TEST(PenguinCtr, SkatingSlidesAlongItsOwnAxisEvenWhenMirrored) {
    CharacterRun run("penguin_swim");
    auto* penguin = run.component<PenguinCtr>("Penguin");
    penguin->isLand = true;
    penguin->_PenguinCtr(PenguinCtr::penguinCtr::systemCtr);
    penguin->_PenguinDir(PenguinCtr::penguinDir::left);
    penguin->_PenguinAnim(PenguinCtr::penguinAnim::skating);
    EXPECT_TRUE(run.sounding("pen_ski"));
    float x = run.position("Penguin").x;
    run.run_for(0.5f);
    // Although it faces left, x must grow by about 5 in half a second, or 10 units a second; a
    // slide that followed the facing would give about -5.
    EXPECT_NEAR(run.position("Penguin").x - x, 5, 0.3f);
    penguin->_PenguinAnim(PenguinCtr::penguinAnim::idleland);
    EXPECT_FALSE(run.sounding("pen_ski"));
}
