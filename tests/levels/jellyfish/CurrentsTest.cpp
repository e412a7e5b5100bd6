#include <gtest/gtest.h>

#include "characters/AcalephSwimming.h"
#include "engine/core/Time.h"
#include "support/SceneQueries.h"
#include "tests/levels/support/FixtureRun.h"

using dinosea::AcalephSwimming;
using level_test::FixtureRun;
using level_test::json;
using Anim = AcalephSwimming::AcaleAnimType;
using Ctr = AcalephSwimming::AcaleCtr;

namespace {

// An under-current of eight points along y = -2 from x = -2 to x = 12, the jellyfish above its
// fifth point, and a wall of rock in its way that the ride passes.
json CurrentSea() {
    json scene = level_test::LevelRun::Fixture("jelly_sea");
    scene["objects"][1]["position"] = {6, 3, 0};
    json points = json::array();
    json refs = json::array();
    for (int i = 0; i < 8; ++i) {
        std::string name = "P" + std::to_string(i);
        points.push_back({{"name", name}, {"position", {-2 + 2 * i, -2}}});
        refs.push_back({{"ref", "Current/" + name}});
    }
    scene["objects"].push_back({{"name", "Current"}, {"children", points}});
    scene["objects"].push_back(level_test::Zone(
        "Entry", {3, -2}, {10, 1.5},
        {{{"type", "EnterUnderCurrent"},
          {"fields",
           {{"enterPos", refs},
            {"coll", {{"ref", "Rocks"}}},
            {"ridePath", {{"ref", "Ride", "component"}, {"component", "TweenPathValue"}}}}}}}));
    scene["objects"].back()["components"].back()["fields"]["ridePath"] = {
        {"ref", "Ride"}, {"component", "TweenPathValue"}};
    scene["objects"].push_back(
        {{"name", "Ride"},
         {"components", {{{"type", "TweenPathValue"}, {"fields", {{"duration", 1.5}}}}}}});
    scene["objects"].push_back(
        {{"name", "Rocks"},
         {"position", {9, 0}},
         {"components", {{{"type", "BoxCollider"}, {"fields", {{"size", {1, 12}}}}}}}});
    return scene;
}

}  // namespace

// Touched at its fifth point, the current draws the jellyfish to the nearest point of its
// first half and carries it through the rest, past the rocks, out of the child's hands for 3.5 s;
// a finger held all along makes it swim on at once.
TEST(EnterUnderCurrent, RidesFromTheNearestPointOfTheFirstHalfToTheEnd) {
    FixtureRun run("current", CurrentSea());
    auto* jelly = run.component<AcalephSwimming>("Jellyfish");
    run.finger_down({6, -2, 0});
    auto caught = run.when([&] { return jelly->_AcaleCtr() == Ctr::systemCtr; }, 4);
    ASSERT_TRUE(caught);
    run.run_for(0.45f);
    EXPECT_NEAR(run.position("Jellyfish").x, 4, 0.3f) << "drawn to point 3, the nearest of 0..3";
    EXPECT_FALSE(run.object("Rocks")->active_self());
    auto back = run.when([&] { return jelly->_AcaleCtr() == Ctr::playerCtr; }, 5);
    ASSERT_TRUE(back);
    EXPECT_NEAR(*back - *caught, 3.5, 0.05);
    EXPECT_GT(run.position("Jellyfish").x, 11.5f) << "carried past the rocks to the end";
    EXPECT_TRUE(run.object("Rocks")->active_self());
    EXPECT_EQ(jelly->_AcaleAnim(), Anim::swimming);
    EXPECT_EQ(run.starts_of("1_flashwave_out"), 1u);
}

// The eddy throws a jellyfish that came from above out below it, and one from below out above
// it with falling rocks heard; it spins one and a half turns on the way.
TEST(UnderCurrent, ThrowsTheJellyfishToItsOtherSide) {
    struct Case {
        float from_y;
        float out_y;
        std::size_t rockrain;
    };
    for (const Case& c : {Case{3, -3.5f, 0}, Case{-3, 3.5f, 1}}) {
        SCOPED_TRACE(c.from_y);
        json scene = level_test::LevelRun::Fixture("jelly_sea");
        scene["objects"][1]["position"] = {0, c.from_y, 0};
        json spin = {{"type", "UnderCurrent"},
                     {"fields",
                      {{"underPos", {2, -3.5, -10}},
                       {"upPos", {2, 3.5, -10}},
                       {"cam", {{"ref", "Main Camera"}}}}}};
        json eddy = level_test::Zone("Eddy", {0, 0}, {1.5, 1.5}, json::array({spin}));
        eddy["children"] = {
            {{"name", "Swirl"}}, {{"name", "Glow"}}, level_test::Zone("Sound", {0, 0}, {6, 6})};
        scene["objects"].push_back(eddy);
        FixtureRun run("eddy", scene);
        auto* jelly = run.component<AcalephSwimming>("Jellyfish");
        run.finger_down({0, 0, 0});
        auto spun = run.when([&] { return jelly->_AcaleCtr() == Ctr::camerCtr; }, 4);
        ASSERT_TRUE(spun);
        EXPECT_EQ(jelly->_AcaleAnim(), Anim::surprise);
        float heading = run.object("Jellyfish")->transform().rotation();
        run.run_for(0.6f);
        EXPECT_GT(std::fabs(run.object("Jellyfish")->transform().rotation() - heading), 30);
        auto back = run.when([&] { return jelly->_AcaleCtr() == Ctr::playerCtr; }, 2);
        ASSERT_TRUE(back);
        EXPECT_NEAR(*back - *spun, 1.21, 0.03);
        EXPECT_NEAR(run.position("Jellyfish").y, c.out_y, 0.3f);
        EXPECT_NEAR(run.position("Main Camera").y, c.out_y, 0.01f);
        EXPECT_EQ(run.starts_of("2_rockrain"), c.rockrain);
        EXPECT_EQ(run.starts_of("2_jellyfish_circle"), 1u);
    }
}

// Ten motes a second set off along the current, each gone after 3 s.
TEST(BirthCurrentPar, KeepsAboutThirtyMotesDriftingAlongTheCurrent) {
    json scene = level_test::LevelRun::Fixture("jelly_sea");
    scene["objects"].push_back(
        {{"name", "Flow"},
         {"components",
          {{{"type", "TweenPathValue"},
            {"fields",
             {{"paths", {{{"ref", "Flow/A"}}, {{"ref", "Flow/B"}}}},
              {"isStartInitPathPos", true}}}}}},
         {"children",
          {{{"name", "A"}, {"position", {-4, 2}}}, {{"name", "B"}, {"position", {4, 2}}}}}});
    scene["objects"].push_back(
        {{"name", "Motes"},
         {"components",
          {{{"type", "BirthCurrentPar"},
            {"fields",
             {{"paths", {{{"ref", "Flow"}, {"component", "TweenPathValue"}}}},
              {"parObj", {{"template", "Prefabs/Level2/CurrentMote"}}}}}}}}});
    FixtureRun run("motes", scene);
    run.run_for(0.8f);
    EXPECT_EQ(test_support::count_named("Current Mote"), 0u);
    run.run_for(5);
    std::size_t n = test_support::count_named("Current Mote");
    EXPECT_GE(n, 29u);
    EXPECT_LE(n, 31u);
}
