/*
 * Checks the props of the land part one at a time: the stop, the door, the lamp, the chair or
 * branch and the picture on the wall. The hero tests load the shared "land_part" fixture as JSON,
 * edit the entries that matter through Named and FieldsOf, and only then build a LandPart, because
 * the edits have to be in the scene before it is loaded. They then press or hold a finger and
 * check the hero, the prop and the sounds started. The branch and picture tests use a bare
 * LevelRun with small scenes written in place.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "characters/DinLandCtr.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/Body.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "levels/jellyfish/StrickChair.h"
#include "tests/levels/support/FixtureRun.h"
#include "tests/levels/support/LevelRun.h"

using dinosea::DinLandCtr;
using level_test::FixtureRun;
using level_test::json;
using Anim = DinLandCtr::DinAnimType;
using Dir = DinLandCtr::DinDir;

namespace {

// Returns a reference into the scene, so assigning through it edits the scene itself. For an
// unknown name it records a failure and returns the whole scene, which keeps the reference valid
// while the test runs on to its end.
json& Named(json& scene, const std::string& name) {
    for (auto& o : scene["objects"])
        if (o.value("name", "") == name) return o;
    ADD_FAILURE() << "no object " << name;
    return scene;
}

// Gives the fields of the first component of that type, again by reference. If the component has
// no "fields" entry, the lookup adds an empty one that the caller can fill.
json& FieldsOf(json& object, const std::string& type) {
    for (auto& c : object["components"])
        if (c["type"] == type) return c["fields"];
    ADD_FAILURE() << "no component " << type;
    return object;
}

// `run` has to be declared before `hero`: members are initialised in the order of declaration, and
// the hero is looked up in the loaded run.
struct LandPart {
    explicit LandPart(json scene = level_test::LevelRun::Fixture("land_part"))
        : run("land_part", scene), hero(run.component<DinLandCtr>("Dino")) {}
    float x() { return run.position("Dino").x; }
    FixtureRun run;
    DinLandCtr* hero;
};

}  // namespace

// A stop lets the hero through one way only; stopped, a touch on the blocked side only turns
// it, and a touch towards the open side walks it away (no hero is ever stuck at a stop).
TEST(StartStop, BlocksOneFacingAndATouchTowardsTheOpenSideWalksAway) {
    struct Case {
        bool isLeft;
        float from;
        float goal;
        bool stops;
    };
    // With isLeft true the stop holds a hero coming from the left (-3 towards 6) and lets one from
    // the right pass; with false it is the other way round.
    const Case cases[] = {
        {true, -3, 6, true}, {true, 3, -6, false}, {false, 3, -6, true}, {false, -3, 6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "isLeft " << c.isLeft << " from " << c.from);
        json scene = level_test::LevelRun::Fixture("land_part");
        FieldsOf(Named(scene, "Stop"), "StartStop")["isLeft"] = c.isLeft;
        json& dino = Named(scene, "Dino");
        dino["position"] = {c.from, -2.5, 0};
        // A hero that starts on the right is mirrored, so that it faces its goal on the left from
        // the beginning.
        if (c.from > 0) dino["scale"] = {-1, 1, 1};
        LandPart l(scene);
        l.run.hold({c.goal, -2.5f, 0}, 2.5f);
        if (!c.stops) {
            // More than 6 units from a start at 3 means beyond -3, well past the stop and not
            // merely up to it.
            EXPECT_GT(std::fabs(l.x() - c.from), 6) << "walked through";
            continue;
        }
        EXPECT_LT(std::fabs(l.x()), 1.5f) << "stopped at the stop";
        EXPECT_EQ(l.hero->_DinAnim(), Anim::idle);
        float stopped_at = l.x();
        l.run.finger_up();
        l.run.hold({c.goal, -2.5f, 0}, 1);
        EXPECT_NEAR(l.x(), stopped_at, 1e-3f) << "pressing again only turns it";
        l.run.finger_up();
        // Negating the goal puts the finger on the side the hero came from, which is the open one.
        l.run.hold({-c.goal, -2.5f, 0}, 1);
        EXPECT_GT(std::fabs(l.x() - stopped_at), 2) << "walks away from the stop";
        EXPECT_FALSE(l.hero->isWall);
        l.run.finger_up();
        l.run.hold({c.goal, -2.5f, 0}, 2);
        // The tolerance is 0.2 here and not 0.001, because the hero walks up to the stop anew and
        // need not halt at exactly the same x.
        EXPECT_NEAR(l.x(), stopped_at, 0.2f) << "stopped again on the way back";
    }
}

// The start stop sits at the left edge of the view and walks the hero in: for 3 s it runs on by
// itself whatever the child touches, then it is the child's and stands unless a finger is down.
TEST(StartStop, WalksTheHeroInForThreeSecondsThenHandsItToTheChild) {
    json scene = level_test::LevelRun::Fixture("land_part");
    json& stop = FieldsOf(Named(scene, "Stop"), "StartStop");
    // Clearing isNoStart turns the fixture's ordinary stop into the start stop.
    stop["isNoStart"] = false;
    Named(scene, "Dino")["position"] = {-11, -2.5, 0};
    FieldsOf(Named(scene, "Dino"), "DinLandCtr")["_dinAnim"] = "walk";
    LandPart l(scene);
    EXPECT_NEAR(l.run.position("Stop").x, -8.89f, 0.02f);
    EXPECT_EQ(l.hero->_DinCtr(), DinLandCtr::DinCtr::system);
    // The touch lies behind the hero, who starts at -11, so obeying it would turn the hero left.
    // That makes the check of the direction below meaningful.
    l.run.tap({-14, -2.5f, 0});
    l.run.run_for(2.8f);
    EXPECT_EQ(l.hero->_DinDir(), Dir::right) << "no touch turns it while it walks in";
    // At 4 units per second for 2.9 s the expected place is -11 + 11.6 = 0.6.
    EXPECT_NEAR(l.x(), -11 + 4 * 2.9f, 0.3f);
    l.run.run_for(0.3f);
    EXPECT_EQ(l.hero->_DinCtr(), DinLandCtr::DinCtr::player);
    EXPECT_EQ(l.hero->_DinAnim(), Anim::idle);
    float x = l.x();
    l.run.run_for(1);
    EXPECT_NEAR(l.x(), x, 1e-3f);
}

// The door opens the first time the hero reaches it: it slides up, the hero cheers for 1.5 s and
// then runs on under the finger still held. Walking back and forth only changes the room's hum:
// quieter past the door.
TEST(AutoDoor, OpensOnceAndTheHumIsQuieterPastIt) {
    json scene = level_test::LevelRun::Fixture("land_part");
    Named(scene, "Dino")["position"] = {16, -2.5, 0};
    LandPart l(scene);
    l.run.finger_down({26, -2.5f, 0});
    ASSERT_TRUE(l.run.run_until([&] { return l.hero->_DinAnim() == Anim::happy; }, 2));
    EXPECT_EQ(l.run.starts_of("2_yellow_door_open"), 1u);
    EXPECT_EQ(l.hero->_DinCtr(), DinLandCtr::DinCtr::system);
    // The cheer lasts 1.5 s, so it is checked on both sides of its end: still happy after 1.45 s,
    // walking after another 0.1 s.
    l.run.run_for(1.45f);
    EXPECT_NEAR(l.run.position("Door").y, 0.84f, 0.01f);
    EXPECT_EQ(l.hero->_DinAnim(), Anim::happy);
    l.run.run_for(0.1f);
    EXPECT_EQ(l.hero->_DinAnim(), Anim::walk) << "the finger is still down";
    EXPECT_EQ(l.hero->_DinCtr(), DinLandCtr::DinCtr::player);
    // Gives the hero time to get past the door, where the hum is halved.
    l.run.run_for(0.8f);
    auto* hum = dinosea::App::MgrAudio().GetAudio("2_amb_exit");
    ASSERT_NE(hum, nullptr);
    EXPECT_FLOAT_EQ(hum->volume(), 0.5f);
    l.run.finger_up();
    // Going back below x = 19 brings the full volume back, and the door's sound count must still
    // be 1 after this second pass.
    l.run.hold({12, -2.5f, 0}, 2);
    EXPECT_LT(l.x(), 19);
    EXPECT_FLOAT_EQ(hum->volume(), 1);
    EXPECT_EQ(l.run.starts_of("2_yellow_door_open"), 1u);
}

// The hero first walks right from 27 under the lamp, which swaps Off for On and brings the cone to
// its full width. Walking back to 24 passes the lamp a second time, and the sound must still have
// started only once.
TEST(OpenLight, SwitchesOnOnceWhenTheHeroPassesUnderIt) {
    json scene = level_test::LevelRun::Fixture("land_part");
    Named(scene, "Dino")["position"] = {27, -2.5, 0};
    LandPart l(scene);
    l.run.hold({36, -2.5f, 0}, 1.5f);
    EXPECT_FALSE(l.run.object("Lamp/Off")->active_self());
    EXPECT_TRUE(l.run.object("Lamp/On")->active_self());
    EXPECT_NEAR(l.run.object("Lamp/Cone")->transform().local_scale().x, 1, 1e-3f);
    l.run.finger_up();
    l.run.hold({24, -2.5f, 0}, 2);
    EXPECT_EQ(l.run.starts_of("light_on"), 1u);
}

// The finger is pressed and left down, so the hero keeps walking while the sounds are awaited. The
// two later sounds are timed from the crash and not from the start of the test: 0.6 s and 1.5 s
// after it, each within two frames.
TEST(StrickChair, TheHeroKnocksAChairOverAndItsCrashIsHeard) {
    json scene = level_test::LevelRun::Fixture("land_part");
    Named(scene, "Dino")["position"] = {37, -2.5, 0};
    LandPart l(scene);
    l.run.finger_down({46, -2.5f, 0});
    auto hit = l.run.when_started("seat_crash", 2);
    ASSERT_TRUE(hit);
    EXPECT_EQ(l.run.object("Chair")->layer(), dinosea::StrickChair::kLooseLayer);
    auto first = l.run.when_started("seat1", 1);
    ASSERT_TRUE(first);
    EXPECT_NEAR(*first - *hit, 0.6, 2 * FixtureRun::kFrame);
    auto second = l.run.when_started("seat2", 1.5f);
    ASSERT_TRUE(second);
    EXPECT_NEAR(*second - *hit, 1.5, 2 * FixtureRun::kFrame);
    EXPECT_GT(l.run.position("Chair").x, 41) << "pushed away";
}

// A branch is knocked loose onto the layer of loose props once its hit counter passes 0, and
// every hit pushes with 0.8 times the force and torque of the one before.
TEST(StrickChair, ABranchPushesLessWithEveryHitAndComesLooseWhenItsCountPassesZero) {
    // From 0 the first hit brings the counter to 1 and loosens the branch. From -2 it takes three
    // hits, so the branch may still be on layer 0 at the end.
    for (int start : {0, -2}) {
        SCOPED_TRACE(start);
        level_test::LevelRun run;
        json knocker = {
            {"name", "Knocker"},
            {"tag", "Player"},
            {"position", {-3, 0}},
            {"components",
             {{{"type", "Body"}, {"fields", {{"gravity_scale", 0}, {"velocity", {6, 0}}}}},
              {{"type", "CircleCollider"}, {"fields", {{"radius", 0.3}}}}}}};
        json branch = {{"name", "Branch"},
                       {"components",
                        {{{"type", "Body"}, {"fields", {{"body_type", "Kinematic"}}}},
                         {{"type", "BoxCollider"}, {"fields", {{"size", {0.4, 2}}}}},
                         {{"type", "StrickChair"},
                          {"fields",
                           {{"isTreeBranch", true},
                            {"collIndex", start},
                            {"addFocre", {100, 50}},
                            {"addTor", 10}}}}}}};
        ASSERT_TRUE(run.load({knocker, branch}));
        run.run_for(1);
        auto* b = run.component<dinosea::StrickChair>("Branch");
        // The number of contacts in one second is not fixed in advance, so it is derived from the
        // counter, and the expected values below are computed from it.
        int hits = b->collIndex - start;
        ASSERT_GE(hits, 1);
        // After two hits the force is 100 * 0.64 = 64 and the torque 10 * 0.64 = 6.4.
        EXPECT_NEAR(b->addFocre.x, 100 * std::pow(0.8f, hits), 1e-3f);
        EXPECT_NEAR(b->addTor, 10 * std::pow(0.8f, hits), 1e-3f);
        EXPECT_EQ(run.object("Branch")->layer(), b->collIndex > 0 ? 9 : 0);
        // The branch was created Kinematic. It must be dynamic after a hit whatever the counter
        // says, unlike the layer, which depends on it.
        EXPECT_EQ(run.component<engine::Body>("Branch")->body_type(), engine::BodyType::dynamic);
        // Either of the two sounds may answer a hit, so their sum is compared with the number of
        // hits.
        EXPECT_EQ(run.started("3_stick_hit1") + run.started("3_stick_hit2"),
                  static_cast<std::size_t>(hits));
    }
}

// The picture swims in "youyong" and twitches in "shengtitan". The second tap comes 0.2 s into the
// twitch, and the animation name alone could not tell an ignored tap from a restart, so the track
// time is compared too: a restart would put it back to about its first value. Two seconds later
// the swimming must have resumed by itself.
TEST(ClickAcale, ATapMakesTheSwimmingPictureTwitchButNotWhileItTwitches) {
    level_test::LevelRun run;
    ASSERT_TRUE(
        run.load({{{"name", "Picture"},
                   {"components",
                    {{{"type", "SkeletonAnimation"},
                      {"fields", {{"skeleton", "Level2/JellyPicture"}, {"animation", "youyong"}}}},
                     {{"type", "BoxCollider"}, {"fields", {{"size", {2, 2}}}}},
                     {{"type", "ClickAcale"}}}}}}));
    auto* picture = run.component<engine::SkeletonAnimation>("Picture");
    run.tap_object("Picture");
    EXPECT_EQ(picture->current_animation(0), "shengtitan");
    float twitching = picture->track_time(0);
    run.run_for(0.2f);
    run.tap_object("Picture");
    EXPECT_EQ(picture->current_animation(0), "shengtitan");
    EXPECT_GT(picture->track_time(0), twitching) << "not restarted";
    run.run_for(2);
    EXPECT_EQ(picture->current_animation(0), "youyong");
}
