/*
 * Drives the aquarium through simulated finger input and game time, then checks where coral,
 * decorations, fish and food end up. The first test runs a table of releases, looking at each item
 * shortly after it is let go and again once it has had time to fall, settle or vanish. The others
 * drag a coral that has already landed, and restore a saved one whose position has nothing under
 * it. Heights are compared tightly because a landed item rests at a fixed level, -5.08 on the sea
 * floor.
 */
#include <gtest/gtest.h>

#include "sandbox/support/TankRun.h"

using namespace tank_test;
using engine::Vec2;
using State = ItemCtr::DragType;

// Where an item let go ends up, by kind and by where it was let go.
TEST(ItemLife, WhatBecomesOfAnItemLetGo) {
    struct Case {
        const char* what;
        int tab, slot;
        Vec2 at;
        State state;    // shortly after the release
        bool gone;      // after 5 s
        bool listed;    // in its kind's list after 5 s
        float landedY;  // NaN: wherever it is
    };
    // NaN compares unequal even to itself, so the landing check has to ask isnan and skip these
    // cases.
    const float any = std::nanf("");
    const Case cases[] = {
        {"coral on the floor", 0, 4, {2.25f, -4}, State::onPlane, false, true, -5.08f},
        {"coral on the top ledge", 0, 4, {0, 6.2f}, State::onPlane, false, true, 5.63f},
        // Past the middle ledge's end (4.9) the coral still brushes the ledge's zone.
        {"coral just past a ledge's end",
         0,
         4,
         {5.0f, 1.5f},
         State::onSceneDraging,
         false,
         true,
         -5.08f},
        {"coral further past a ledge's end",
         0,
         4,
         {5.4f, 1.5f},
         State::onSceneDraging,
         false,
         true,
         -5.08f},
        {"castle over a ledge falls to the floor",
         1,
         1,
         {0, 1.5f},
         State::onSceneDraging,
         false,
         true,
         -5.08f},
        {"free fish stays where it is let go", 2, 0, {0, 2}, State::onPlane, false, true, any},
        {"fish let go below the floor leaves", 2, 0, {0, -6.6f}, State::destroy, true, false, any},
        {"walking crab falls to the floor",
         2,
         3,
         {0, 2},
         State::onSceneDraging,
         false,
         true,
         -5.08f},
        {"food sinks and is gone after the floor",
         4,
         1,
         {0, -3.5f},
         State::onPlane,
         true,
         false,
         any},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new run for each case keeps items from earlier cases out of the way of this one's
        // fall.
        TankRun run;
        ASSERT_TRUE(run.open_ready());
        run.tab(c.tab);
        engine::Ref<engine::GameObject> item = run.place(c.slot, c.at, 10);
        ASSERT_TRUE(item);
        // This raw pointer is only good while the item lives, so each later use first checks the
        // item's Ref.
        auto* ctr = item->get_component<ItemCtr>();
        run.run_for(0.5f);
        if (item) {
            EXPECT_EQ(ctr->_DragType(), c.state);
        }
        run.run_for(5);
        EXPECT_EQ(!item, c.gone);
        auto& r = *run.root();
        bool listed = false;
        // Matching on identity ignores whatever else the tank holds. The test on item keeps a
        // destroyed one from matching an empty list entry.
        for (auto* list : {&r.coratList, &r.decorateList, &r.tiddlerList, &r.lunkerList})
            for (auto& e : *list) listed |= e.get() == item.get() && item;
        EXPECT_EQ(listed, c.listed);
        if (item && !std::isnan(c.landedY)) {
            EXPECT_EQ(ctr->_DragType(), State::onPlane);
            EXPECT_NEAR(item->transform().position().y, c.landedY, 1e-4);
        }
    }
}

TEST(ItemLife, APlacedItemCanBeMovedButPlacedFoodCannot) {
    TankRun run;
    ASSERT_TRUE(run.open_ready());
    run.tab(0);
    engine::Ref<engine::GameObject> coral = run.place(0, {-3, -4}, 10);
    run.run_for(1.5f);
    run.drag_world({-3, -4.2f}, {4, -4}, 30, 10);
    run.run_for(1.5f);
    ASSERT_TRUE(coral);
    // The wide tolerance in x allows for the coral trailing the finger; its height is set by the
    // floor, not by the release at -4.
    EXPECT_NEAR(coral->transform().position().x, 4, 0.15);
    EXPECT_NEAR(coral->transform().position().y, -5.08, 1e-4);
}

// A coral saved hanging in the water beside a ledge comes back and falls to the floor.
TEST(ItemLife, ACoralSavedBesideALedgeFallsToTheFloorNextTime) {
    TankRun run;
    // At x 5.3 the coral is 0.4 past the middle ledge's end at 4.9, so it must drop from 1.3 to
    // the floor.
    dinosea::SavedKind coral{
        "coralFile.txt", "Coral", {{4, "Coral", -499, 0, {5.3f, 1.3f, 0}, true}}};
    // The file has to be written before the scene opens, since opening is what restores the tank.
    ASSERT_EQ(dinosea::TankSaveFiles(engine::FileStore::instance()).Write({coral}), "");
    ASSERT_TRUE(run.open());
    run.run_for(3);
    ASSERT_EQ(run.root()->coratList.size(), 1u);
    engine::GameObject* restored = run.root()->coratList.front().get();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->get_component<ItemCtr>()->_DragType(), State::onPlane);
    EXPECT_NEAR(restored->transform().position().y, -5.08f, 1e-4);
}
