/*
 * Puts sea hazards into a scene, steers a jellyfish or a drifting body into them and checks
 * animations, clip starts, speeds and positions against the game time. The helpers build JSON
 * objects; Sea() appends them to the jelly_sea fixture and Sea_ runs the result, while the rock
 * fall test loads its own two objects through LevelRun. A test then alternates input with waiting,
 * since the hazards react over game time. Clip counts run from the start of a run, so later checks
 * include the earlier starts.
 */
#include <gtest/gtest.h>

#include "characters/AcalephSwimming.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "levels/jellyfish/BulletBurst.h"
#include "levels/jellyfish/DesStone.h"
#include "levels/jellyfish/DropStoneClip.h"
#include "support/SceneQueries.h"
#include "tests/levels/support/FixtureRun.h"
#include "tests/levels/support/LevelRun.h"

using dinosea::AcalephSwimming;
using level_test::FixtureRun;
using level_test::json;
using Anim = AcalephSwimming::AcaleAnimType;
using Ctr = AcalephSwimming::AcaleCtr;

namespace {

// The open sea of the fixture with `extra` objects in it.
json Sea(std::initializer_list<json> extra) {
    // Fixture() parses the file anew on each call, so the objects added here never reach another
    // test.
    json scene = level_test::LevelRun::Fixture("jelly_sea");
    for (const json& o : extra) scene["objects"].push_back(o);
    return scene;
}

// The refs are paths of names from the scene's root: renaming the object or one of its children
// means changing the matching ref too. The trigger box is 2 by 2 around (2, -1), so it spans x 1
// to 3 and y -2 to 0.
json Anemone() {
    return {{"name", "Anemone"},
            {"position", {2, -1}},
            {"components",
             {{{"type", "BoxCollider"}, {"fields", {{"size", {2, 2}}, {"is_trigger", true}}}},
              {{"type", "AnemoneFish"},
               {"fields",
                {{"glaspLeft", {{"ref", "Anemone/Left"}}},
                 {"glaspRight", {{"ref", "Anemone/Right"}}},
                 {"enterPos", {{"ref", "Anemone/Hold"}}}}}}}},
            {"children",
             {{{"name", "Skeleton"},
               {"components",
                {{{"type", "SkeletonAnimation"}, {"fields", {{"skeleton", "Level2/Anemone"}}}}}}},
              {{"name", "Left"}, {"position", {-1.5, 1}}},
              {{"name", "Right"}, {"position", {1.5, 1}}},
              {{"name", "Hold"}, {"position", {0, 1}}}}}};
}

struct Sea_ {
    explicit Sea_(const json& scene) : run("jelly_sea", scene) {
        jelly = run.component<AcalephSwimming>("Jellyfish");
    }
    // Owns the scene that `jelly` points into, so the pointer must not be used after the run has
    // ended.
    FixtureRun run;
    AcalephSwimming* jelly;
};

}  // namespace

// The anemone pulls the jellyfish in and holds it; while held a press makes it struggle and a
// lift lets it hang. A tap before the hold has started changes nothing, the tap after lets it
// go, and the anemone can grab again a moment later.
TEST(AnemoneFish, GrabsHoldsUntilTappedAndLetsGo) {
    Sea_ s(Sea({Anemone()}));
    // (2, -0.5) lies inside the anemone's box, so following the finger brings the jellyfish into
    // it.
    s.run.finger_down({2, -0.5f, 0});
    auto grabbed = s.run.when([&] { return s.jelly->_AcaleCtr() == Ctr::systemCtr; }, 3);
    ASSERT_TRUE(grabbed);
    s.run.finger_up();
    EXPECT_EQ(s.run.starts_of("2_hand_catch"), 1u);
    s.run.run_for(1.0f);
    s.run.tap(s.run.position("Anemone"));
    EXPECT_EQ(s.run.starts_of("common_button"), 0u) << "too early: the grab is still under way";
    ASSERT_TRUE(s.run.when([&] { return s.jelly->isSeaAnemone; }, 2));
    // The condition that always holds makes when() a plain reading of the game time. The
    // difference is thus the time from the grab to the hold, 2.2 s with a tolerance of three
    // frames (3/60 = 0.05).
    EXPECT_NEAR(*s.run.when([] { return true; }, 1) - *grabbed, 2.2, 0.05);
    EXPECT_NEAR(test_support::distance(s.run.position("Jellyfish"), s.run.position("Anemone/Hold")),
                0, 0.05f);
    EXPECT_EQ(s.jelly->_AcaleAnim(), Anim::grasp2);
    // The press is far outside the anemone's box, so it counts as a struggle and not as the tap
    // that lets go.
    s.run.finger_down({-6, 3, 0});
    EXPECT_EQ(s.jelly->_AcaleAnim(), Anim::struggle);
    s.run.finger_up();
    EXPECT_EQ(s.jelly->_AcaleAnim(), Anim::grasp2);
    EXPECT_EQ(s.jelly->_AcaleCtr(), Ctr::systemCtr);

    // The offset of 0.8 stays within the box, which reaches 1 unit from its centre, but is well
    // away from the Hold point, where the jellyfish hangs.
    s.run.tap(s.run.position("Anemone") + engine::Vec3{0.8f, -0.8f, 0});
    EXPECT_EQ(s.run.starts_of("common_button"), 1u);
    EXPECT_FALSE(s.jelly->isSeaAnemone);
    EXPECT_EQ(s.jelly->_AcaleCtr(), Ctr::playerCtr);
    s.run.run_for(0.5f);
    EXPECT_NE(s.jelly->_AcaleAnim(), Anim::grasp3);
    EXPECT_EQ(s.run.starts_of("2_hand_leave"), 1u);
    // Away and back in: grabbed again, once.
    s.run.hold({-6, 3, 0}, 2);
    s.run.finger_up();
    s.run.finger_down({2, -0.5f, 0});
    ASSERT_TRUE(s.run.when([&] { return s.jelly->_AcaleCtr() == Ctr::systemCtr; }, 4));
    s.run.finger_up();
    s.run.run_for(3);
    // Three seconds outlast the 2.2 s that a grab takes, so a second start during the same visit
    // would show here as 3. The expected 2 is one for each visit.
    EXPECT_EQ(s.run.starts_of("2_hand_catch"), 2u);
}

// BulletBurst finds its spikes by the names "Spike" and "Spike 2", so a scene with this bubble
// needs objects with exactly these names at its root.
json Bubble() {
    return {{"name", "Bubble"},
            {"position", {0, 0}},
            {"components",
             {{{"type", "SkeletonAnimation"}, {"fields", {{"skeleton", "Level2/Bubble"}}}},
              {{"type", "Body"}, {"fields", {{"body_type", "Kinematic"}}}},
              {{"type", "CircleCollider"}, {"fields", {{"radius", 1}}}},
              {{"type", "BulletBurst"},
               {"fields", {{"burst", {{"ref", "Spike"}}}, {"burst1", {{"ref", "Spike 2"}}}}}}}},
            {"children", {{{"name", "Inside"}}}}};
}

json Spike(const std::string& name, engine::Vec2 at) {
    return level_test::Zone(name, at, {1, 1});
}

// The bubble swallows the jellyfish and carries it slowly; two taps a second apart burst it (a
// second tap within that second is not counted), and so does a spike swum through while inside;
// a spike touched before the bubble is nothing to the jellyfish. Burst, it swims faster.
TEST(BulletBurst, SwallowsAndIsBurstByTwoTapsOrASpike) {
    // Each way of bursting gets a new Sea_, because the clip counts, the speed and the bubble's
    // state must start afresh.
    for (bool by_taps : {true, false}) {
        SCOPED_TRACE(by_taps ? "taps" : "spike");
        Sea_ s(Sea({Bubble(), Spike("Spike", {-4, 2}), Spike("Spike 2", {5, 3})}));
        auto* bubble = s.run.component<dinosea::BulletBurst>("Bubble");
        engine::GameObject* skin = s.run.object("Bubble");
        // Visits the first spike while the bubble is still empty. Neither the swallowed state nor
        // the burst clip may follow.
        s.run.hold({-4, 2, 0}, 1.2f);
        EXPECT_FALSE(bubble->isBoo);
        EXPECT_EQ(s.run.starts_of("2_green_out"), 0u);
        s.run.finger_move({0, 0, 0});
        ASSERT_TRUE(s.run.when([&] { return bubble->isBoo; }, 4));
        EXPECT_EQ(skin->parent(), s.run.object("Jellyfish")) << "it carries the jellyfish";
        EXPECT_FLOAT_EQ(s.jelly->maxSpeed, 5);
        EXPECT_TRUE(s.run.object("Jellyfish")->get_component<engine::Collider>()->is_trigger());
        s.run.finger_up();
        if (by_taps) {
            // The position is read again for each tap because the bubble now moves with the
            // jellyfish. The offset of 0.8 keeps the tap inside its radius of 1.
            s.run.tap(skin->transform().position() + engine::Vec3{0.8f, 0, 0});
            s.run.run_for(0.3f);
            s.run.tap(skin->transform().position() + engine::Vec3{0.8f, 0, 0});
            EXPECT_EQ(bubble->clickIndex, 1) << "the second tap came within the second";
            // Only the first tap has counted: the speed went from 5 to 6, and the tap 0.3 s later
            // left it there. After one more second the third tap is the second to count, and it
            // bursts the bubble.
            EXPECT_FLOAT_EQ(s.jelly->maxSpeed, 6);
            s.run.run_for(1);
            s.run.tap(skin->transform().position() + engine::Vec3{0.8f, 0, 0});
        } else {
            s.run.finger_down({5, 3, 0});
            ASSERT_TRUE(s.run.when([&] { return !bubble->isBoo; }, 4));
            s.run.finger_up();
        }
        EXPECT_EQ(s.run.starts_of("2_green_out"), 1u);
        // Both ways must end alike: speed 8, control back with the player, a solid collider and
        // the bubble's object inactive.
        s.run.run_for(0.5f);
        EXPECT_FLOAT_EQ(s.jelly->maxSpeed, 8);
        EXPECT_EQ(s.jelly->_AcaleCtr(), Ctr::playerCtr);
        EXPECT_FALSE(s.run.object("Jellyfish")->get_component<engine::Collider>()->is_trigger());
        EXPECT_FALSE(skin->active_self());
    }
}

// With a gravity scale of 0 the stone starts at the given velocity whatever gravity the scene
// sets.
json Stone(engine::Vec2 at, engine::Vec2 velocity) {
    return {{"name", "Stone"},
            {"position", {at.x, at.y}},
            {"components",
             {{{"type", "Body"},
               {"fields", {{"gravity_scale", 0}, {"velocity", {velocity.x, velocity.y}}}}},
              {{"type", "CircleCollider"}, {"fields", {{"radius", 0.4}}}},
              {{"type", "DesStone"}}}}};
}

// A stone stops the jellyfish dead half a second after each hit; only the first hit is heard,
// and then as a clatter of the four hit clips at once. On the sea floor it fades and is gone.
TEST(DesStone, StopsTheJellyfishAfterEveryHitAndFadesOnTheFloor) {
    json floor = {{"name", "Floor"},
                  {"layer", 10},
                  {"position", {0, -4.5}},
                  {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {40, 1}}}}}}}};
    json scene = Sea({Stone({-5.3f, 3}, {0, -6}), floor});
    // Replaces the whole settings object, so any other setting of the fixture is dropped along
    // with its gravity.
    scene["settings"] = {{"gravity", {0, -9.81}}};
    Sea_ s(scene);
    auto hit =
        s.run.when([&] { return s.run.component<dinosea::DesStone>("Stone")->collIndex > 0; }, 2);
    ASSERT_TRUE(hit);
    s.run.run_for(0.2f);
    const std::vector<std::string> hits = {"2_rock_hit1", "2_rock_hit2", "2_rock_hit3",
                                           "2_rock_hit4"};
    EXPECT_EQ(s.run.starts_of_any(hits), 4u);
    // Together with the 0.2 s above this makes half a second and one frame, so a stop due at
    // exactly 0.5 s has taken place before the velocity is read.
    s.run.run_for(0.3f + 1.0f / 60);
    auto* body = s.run.component<engine::Body>("Jellyfish");
    EXPECT_NEAR(body->velocity().length(), 0, 0.05f) << "stopped half a second after the hit";
    // Counts by name instead of asking the component, which goes away with the stone.
    ASSERT_TRUE(s.run.when([] { return test_support::count_named("Stone") == 0; }, 4))
        << "gone from the floor";
    EXPECT_EQ(s.run.starts_of_any(hits), 4u);
}

// A swimmer inside the rock fall brings a stone at once and one every copyTime after; leaving
// stops them.
TEST(DropStoneClip, DropsAStoneEveryHalfSecondWhileTheSwimmerIsInside) {
    json drop = {{"type", "DropStoneClip"},
                 {"fields",
                  {{"stoneClip", json::array({{{"template", "Prefabs/Level2/Stone"}}})},
                   {"climpx", {-2, 2}},
                   {"climpy", {3, 4}},
                   {"enterName", "2_rockrain"}}}};
    json zone = level_test::Zone("Rock Fall", {0, 0}, {3, 3}, json::array({drop}));
    level_test::LevelRun run;
    // The zone's edge is at -1.5 and the swimmer's radius is 0.3, so they touch when its centre
    // reaches -1.8: 1.05 units at 1.5 per second, or 0.7 s. It is out again at +1.8, 3.6 units or
    // 2.4 s later.
    json mover = level_test::Swimmer({-2.85f, 0}, {1.5f, 0});
    mover["name"] = "Mover";
    ASSERT_TRUE(run.load({zone, mover}));
    // The mover enters at about 0.7 s and is inside for 2.4 s.
    run.run_until([&] { return run.started("2_rockrain") > 0; }, 2);
    double entered = engine::Time::now();
    // At 2.2 s after entry the stones of 0, 0.5, 1, 1.5 and 2 s have dropped, which makes five. A
    // sixth would be due at 2.5 s, just after the swimmer has left, so changing its speed or the
    // zone's size changes the count.
    run.run_until([&] { return engine::Time::now() >= entered + 2.2; }, 3);
    EXPECT_EQ(test_support::count_named("Stone"), 5u);
    run.run_for(2);
    EXPECT_EQ(test_support::count_named("Stone"), 5u) << "none once it is out";
    auto* rocks = run.component<dinosea::DropStoneClip>("Rock Fall");
    EXPECT_FALSE(rocks->isEnter);
    // The x of a drop may lie anywhere in climpx, so only its range is checked, while y is
    // expected at the upper end of climpy.
    EXPECT_GE(rocks->initTarget.x, -2);
    EXPECT_LE(rocks->initTarget.x, 2);
    EXPECT_FLOAT_EQ(rocks->initTarget.y, 4);
}

// The expected point (3.8, 1.8) takes the lower end of both ranges, which is the nearest corner
// for a jellyfish to the left of and below the socket.
TEST(EyeClimp, AnEyeWhoseSocketExcludesTheJellyfishRestsAtTheNearestEdge) {
    Sea_ s(Sea({{{"name", "Pupil"},
                 {"position", {4, 2}},
                 {"components",
                  {{{"type", "EyeClimp"},
                    {"fields",
                     {{"climpX", {3.8, 4.2}},
                      {"climpY", {1.8, 2.2}},
                      {"acalephState", {{"ref", "Jellyfish"}}},
                      {"isPos", true}}}}}}}}));
    s.run.run_for(3);
    engine::Vec3 p = s.run.position("Pupil");
    EXPECT_NEAR(p.x, 3.8f, 1e-3f);
    EXPECT_NEAR(p.y, 1.8f, 1e-3f);
}

TEST(SkeletFlower, ClosesOnceWhenTouchedAndStaysClosed) {
    json flower = level_test::Zone(
        "Flower", {0, 0}, {1.5, 1.5},
        {{{"type", "SkeletonAnimation"}, {"fields", {{"skeleton", "Level2/Flower"}}}},
         {{"type", "SkeletFlower"}}});
    Sea_ s(Sea({flower}));
    // The target lies beyond the flower, so the jellyfish has to swim through it.
    s.run.finger_down({3, 0, 0});
    ASSERT_TRUE(s.run.when([&] { return s.run.clip("Flower") == "2-retract"; }, 3));
    s.run.run_for(1);
    EXPECT_EQ(s.run.clip("Flower"), "3-loop");
    // Leaves and crosses the flower a second time; the closed loop must go on and no further clip
    // may start.
    s.run.finger_move({-5, 0, 0});
    s.run.run_for(1.5f);
    s.run.finger_move({3, 0, 0});
    s.run.run_for(1.5f);
    EXPECT_EQ(s.run.clip("Flower"), "3-loop");
    // The starts of both clips are added up, so the check holds whichever of the two is played.
    EXPECT_EQ(s.run.starts_of_any({"2_mis3", "2_mis4"}), 1u);
}
