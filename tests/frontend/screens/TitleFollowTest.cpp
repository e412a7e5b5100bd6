/*
 * Checks the title screen's follower fish and its looping background. Both react to a trigger only
 * when the collider belongs to the object tagged Player, so each scene also has a Stranger without
 * the tag. The tests call the trigger and physics methods directly on a small built scene, which
 * makes every result exact for one call or one step.
 */
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider.h"
#include "engine/render/ParticleSystem.h"
#include "frontend/screens/TitleBgLoop.h"
#include "frontend/screens/TitleFollow.h"
#include "frontend/support/FrontDoorRun.h"

using dinosea::TitleBgLoop;
using dinosea::TitleFollow;
using front_test::FrontDoorRun;

namespace {

// A fish at the origin following "Hero", giving up past x 30; "Stranger" is not the hero.
const nlohmann::json kPond = {
    {"objects",
     {{{"name", "Hero"}, {"tag", "Player"}, {"components", {{{"type", "CircleCollider"}}}}},
      {{"name", "Stranger"}, {"components", {{{"type", "CircleCollider"}}}}},
      {{"name", "Stop"}, {"position", {30, 0, 0}}},
      {{"name", "Fish"},
       {"position", {0, 1, 0}},
       {"components",
        {{{"type", "CircleCollider"}, {"fields", {{"is_trigger", true}}}},
         {{"type", "TitleFollow"},
          {"fields",
           {{"followTrans", {{"ref", "Fish"}}},
            {"targetTrans", {{"ref", "Hero"}}},
            {"stopTrans", {{"ref", "Stop"}}},
            {"swimPar", {{"ref", "Fish/Bubbles"}, {"component", "ParticleSystem"}}}}}}}},
       {"children",
        {{{"name", "Bubbles"},
          {"components",
           {{{"type", "ParticleSystem"}, {"fields", {{"play_on_awake", false}}}}}}}}}}}}};

struct Pond {
    Pond() {
        EXPECT_TRUE(run.h.load_scene_data("pond", kPond));
        // Lets the scene run one frame before the fish is used, with the follow still off.
        run.step();
        fish = run.component<TitleFollow>("Fish");
    }
    engine::Collider& collider(const std::string& name) {
        return *run.component<engine::CircleCollider>(name);
    }
    FrontDoorRun run;
    TitleFollow* fish = nullptr;
};

}  // namespace

TEST(TitleFollow, OnlyTheHeroStartsTheFollowAndItsBubbles) {
    Pond p;
    ASSERT_NE(p.fish, nullptr);
    p.fish->on_trigger_enter(p.collider("Stranger"));
    EXPECT_FALSE(p.fish->isFollow);
    p.fish->on_trigger_enter(p.collider("Hero"));
    EXPECT_TRUE(p.fish->isFollow);
    EXPECT_TRUE(p.fish->swimPar->is_emitting());
}

TEST(TitleFollow, SpeedTendsToOneCloseByHoldsBetweenAndTendsToFiveFarBehind) {
    struct Case {
        float distance;
        float speed_after_one_step;
    };
    // The speed starts at 2 and changes by 0.12 in a step: at distance 3 it falls to 1.88, at 7 it
    // stays, at 12 it rises to 2.12.
    const Case cases[] = {{3, 2 - 0.12f}, {7, 2}, {12, 2 + 0.12f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        // A new pond for each case, so that the speed begins at 2 again.
        Pond p;
        // The hero is put at the fish's own height, so the distance between them is just the x
        // value.
        p.run.object("Hero")->transform().set_position({c.distance, 1, 0});
        // Set directly, so the speed is tested without the trigger.
        p.fish->isFollow = true;
        p.fish->on_physics_step();
        EXPECT_NEAR(p.fish->followSpeed, c.speed_after_one_step, 1e-5f);
        // The new speed already counts for this step's move: 1.88 times 0.02 gives 0.0376.
        EXPECT_NEAR(p.fish->transform().position().x, c.speed_after_one_step * 0.02f, 1e-5f);
    }
}

TEST(TitleFollow, PastTheStopItSwimsHomeAndTheBubblesStop) {
    Pond p;
    p.fish->on_trigger_enter(p.collider("Hero"));
    // Fish and hero both stand 0.01 short of the stop at x 30, so a single step is enough to carry
    // the fish past it.
    p.run.object("Hero")->transform().set_position({29.99f, 4, 0});
    p.fish->transform().set_position({29.99f, 3, 0});
    p.fish->on_physics_step();
    EXPECT_FALSE(p.fish->isFollow);
    // Home is the place the scene data gave the fish, (0, 1), and it is back there within the same
    // step.
    auto home = p.fish->transform().local_position();
    EXPECT_FLOAT_EQ(home.x, 0);
    EXPECT_FLOAT_EQ(home.y, 1);
    EXPECT_FALSE(p.fish->swimPar->is_emitting());
}

// The next segment is laid at the entered one's x plus dis, here 40 + 20 = 60. Its height becomes
// 0, whatever it was before: neither its own 3 nor the 2 of the entered segment is kept.
TEST(TitleBgLoop, TheHeroEnteringPutsThePastSegmentAwayAndLaysTheNextAhead) {
    FrontDoorRun run;
    ASSERT_TRUE(run.h.load_scene_data(
        "strip",
        {{"objects",
          {{{"name", "Hero"}, {"tag", "Player"}, {"components", {{{"type", "CircleCollider"}}}}},
           {{"name", "Stranger"}, {"components", {{{"type", "CircleCollider"}}}}},
           {{"name", "Past"}},
           {{"name", "Next"}, {"active", false}, {"position", {0, 3, 0}}},
           {{"name", "Here"},
            {"position", {40, 2, 0}},
            {"components",
             {{{"type", "TitleBgLoop"},
               {"fields",
                {{"nextTrans", {{"ref", "Next"}}},
                 {"lastTrans", {{"ref", "Past"}}},
                 {"dis", 20}}}}}}}}}}));
    auto* here = run.component<TitleBgLoop>("Here");
    // Without the Player tag nothing may move, so Past has to be still active after this call.
    here->on_trigger_enter(*run.component<engine::CircleCollider>("Stranger"));
    EXPECT_TRUE(run.object("Past")->active_self());
    here->on_trigger_enter(*run.component<engine::CircleCollider>("Hero"));
    EXPECT_FALSE(run.object("Past")->active_self());
    engine::GameObject* next = run.object("Next");
    EXPECT_TRUE(next->active_self());
    auto at = next->transform().position();
    EXPECT_FLOAT_EQ(at.x, 60);
    EXPECT_FLOAT_EQ(at.y, 0);
}
