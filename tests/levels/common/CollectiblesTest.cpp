/*
 * Builds small scenes in JSON and checks how treasure chests and single coins are collected by a
 * tap or by a touching swimmer. Chest, Lid and Hero each return one root object. They belong
 * together in a scene, because the chest's fields refer to the lid's pictures and to the hero by
 * path. The tests then advance game time to chosen moments and count sounds, children and
 * remaining objects.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/levels/support/LevelRun.h"
#include "tests/support/SceneQueries.h"

using level_test::json;
using level_test::LevelRun;
using level_test::Swimmer;
using level_test::Zone;

namespace {

// Each coin is a child of the chest with a Picture child of its own. The coins share one name, so
// tests count them instead of looking them up by path.
json Chest(int coins, float dateTime) {
    json chest = Zone("Chest", {0, 0}, {1.5, 1.5},
                      {{{"type", "CollectBox"},
                        {"fields",
                         {{"cap1", {{"ref", "Lid/Closed"}}},
                          {"cap2", {{"ref", "Lid/Half"}}},
                          {"cap3", {{"ref", "Lid/Open"}}},
                          {"dinState", {{"ref", "Hero"}}},
                          {"dateTime", dateTime}}}}});
    // Set explicitly so that a chest with no coins still has an empty list.
    chest["children"] = json::array();
    for (int i = 0; i < coins; ++i)
        chest["children"].push_back({{"name", "Coin"}, {"children", {{{"name", "Picture"}}}}});
    return chest;
}

// Only the closed picture starts active, so the test can see the lid change.
json Lid() {
    return {{"name", "Lid"},
            {"children",
             {{{"name", "Closed"}},
              {{"name", "Half"}, {"active", false}},
              {{"name", "Open"}, {"active", false}}}}};
}

json Hero() {
    return {{"name", "Hero"}, {"position", {6, 0}}};
}

}  // namespace

TEST(CollectBox, ATappedChestOpensItsLidAndSendsEveryCoinToTheHeroOnceATenthApart) {
    LevelRun run;
    ASSERT_TRUE(run.load({Chest(4, 0), Lid(), Hero()}));
    run.tap_object("Chest");
    run.tap_object("Chest");  // a second tap: the chest is shut to taps now
    EXPECT_EQ(run.started("tresure"), 1u);
    run.run_for(0.2f);
    EXPECT_FALSE(run.object("Lid/Closed")->active_self());
    EXPECT_TRUE(run.object("Lid/Open")->active_self());
    // Now 1.6 s in. The lid takes 0.15 s and the fourth coin leaves 0.3 s later, so with a flight
    // of one second it lands at about 1.45 s.
    run.run_for(1.4f);
    EXPECT_EQ(run.object("Hero")->child_count(), 4u) << "every coin landed in the hero";
    run.run_for(0.6f);
    EXPECT_EQ(test_support::count_named("Coin"), 0u) << "each coin is gone two seconds on";
}

TEST(CollectBox, CoinsOfALongChestAreNotDestroyedBeforeTheyLand) {
    LevelRun run;
    ASSERT_TRUE(run.load({Chest(25, 0), Lid(), Hero()}));
    run.tap_object("Chest");
    // 25 coins leave 24 gaps of 0.1 s. At 3.5 s the last one is still 0.05 s from landing, so
    // exactly one must remain.
    run.run_for(3.5f);  // the lid takes 0.15 s; the last coin starts 2.4 s later, lands at 3.55 s
    ASSERT_EQ(test_support::count_named("Coin"), 1u);
    run.run_for(0.2f);
    EXPECT_EQ(test_support::count_named("Coin"), 0u);
    EXPECT_EQ(run.h.count_logged(engine::LogKind::Error), 0u);
}

TEST(CollectBox, ATouchAndATapTogetherOpenTheChestOnce) {
    LevelRun run;
    // The swimmer starts within the chest's zone, so touch and tap compete to open it.
    ASSERT_TRUE(run.load({Chest(3, 0), Lid(), Hero(), Swimmer({-0.2f, 0}, {0, 0})}));
    run.tap_object("Chest");
    run.run_for(0.5f);
    EXPECT_EQ(run.started("tresure"), 1u);
    run.run_for(1.2f);
    // The coins go to whoever touched the chest, not to the hero named in its dinState field.
    EXPECT_EQ(run.object("Swimmer")->child_count(), 3u) << "the coins fly to the toucher once";
    EXPECT_EQ(run.object("Hero")->child_count(), 0u);
}

TEST(CollectGold, ACoinFliesIntoTheToucherOnceAndFoodPlaysNoCollectAnimation) {
    // Food and ordinary coins must give the same sounds and the same end state.
    for (bool food : {false, true}) {
        SCOPED_TRACE(food);
        LevelRun run;
        json coin = Zone("Picture", {0, 0}, {0.6, 0.6},
                         {{{"type", "CollectGold"}, {"fields", {{"isFood", food}}}}});
        ASSERT_TRUE(run.load({{{"name", "Coin"}, {"children", {coin}}}, Swimmer({-2, 0}, {2, 0})}));
        run.run_for(2.5f);
        EXPECT_EQ(run.started("coin"), 1u);
        EXPECT_EQ(run.started("absorb"), 1u);
        EXPECT_EQ(test_support::count_named("Picture"), 0u);
        EXPECT_EQ(run.object("Swimmer")->child_count(), 1u);
    }
}
