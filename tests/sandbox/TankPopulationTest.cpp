/*
 * Fills the tank by pulling items out one after another and checks how the root's lists and sounds
 * respond: old fish leave when there are too many, a whale group's sound lasts as long as the
 * group, and the eighth coral starts an extra ambience. Caps are set on the root after opening and
 * before the first pull, since the expected counts rest on them.
 */
#include <gtest/gtest.h>

#include "sandbox/support/TankRun.h"

using namespace tank_test;
using engine::Vec2;

namespace {

std::vector<int> orders(const SandInitDate::ItemList& list) {
    std::vector<int> out;
    for (const auto& r : list) out.push_back(r->get_component<ItemCtr>()->lastOderSort);
    return out;
}

}  // namespace

TEST(TankPopulation, SmallFishBeyondTheCapSendTheOldestAway) {
    struct Case {
        int cap;
        std::vector<std::size_t> listed;  // after each pull-out
    };
    // The list levels off one below the cap. With a cap of 4 the fourth fish sends the oldest away
    // and 3 stay; with a cap of 2 the second does, and 1 stays.
    const Case cases[] = {{4, {1, 2, 3, 3, 3}}, {2, {1, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        TankRun run;
        ASSERT_TRUE(run.open_ready());
        SandInitDate& root = *run.root();
        root.tiddlerSum = c.cap;
        run.tab(2);
        std::vector<engine::Ref<engine::GameObject>> pulled;
        for (std::size_t i = 0; i < c.listed.size(); ++i) {
            pulled.emplace_back(run.place(static_cast<int>(i % 3), {-6.0f + 3 * i, 2.0f}, 2));
            EXPECT_EQ(root.tiddlerList.size(), c.listed[i]) << "after fish " << i + 1;
            ASSERT_FALSE(root.tiddlerList.empty());
            EXPECT_EQ(root.tiddlerList.back().get(), pulled.back().get()) << "the newest stays";
        }
        // The list keeps the newest fish, drawn in list order with the newest in front.
        std::vector<int> expected;
        // Orders follow the place in the list, not the number of fish pulled: the three left of
        // five have -200, -199 and -198.
        for (std::size_t i = 0; i < root.tiddlerList.size(); ++i)
            expected.push_back(static_cast<int>(i) - 200);
        EXPECT_EQ(orders(root.tiddlerList), expected);
        auto* oldest = pulled.front().get();
        // The oldest may already be destroyed or still be on its way out; either counts as sent
        // away.
        if (c.listed.back() < c.listed.size()) {
            EXPECT_TRUE(!oldest || oldest->get_component<ItemCtr>()->_DragType() ==
                                       ItemCtr::DragType::destroy);
        }
    }
}

TEST(TankPopulation, WhaleGroupsKeepFiveAndTheirSoundsRunWhileTheyHaveMembers) {
    TankRun run;
    ASSERT_TRUE(run.open_ready());
    SandInitDate& root = *run.root();
    // Well above the seven whales pulled out here, so the limit met below is the group's own five.
    root.lunkerSum = 20;
    run.tab(3);
    std::vector<engine::Ref<engine::GameObject>> killers;
    for (int i = 0; i < 6; ++i) {
        killers.emplace_back(run.place(1, {-8.0f + 2.5f * i, 3.0f}, 2));
        EXPECT_TRUE(root.is_invoking("KillerWhaleAudio"));
    }
    EXPECT_EQ(root.killerWhale.size(), 5u) << "the sixth killer whale sends the oldest away";
    EXPECT_EQ(root.killerWhale.front().get(), killers[1]->get_component<ItemCtr>());
    EXPECT_FALSE(root.is_invoking("BlueWhaleAudio"));
    run.place(4, {0, 4.0f}, 2);
    EXPECT_EQ(root.buleWhale.size(), 1u);
    EXPECT_TRUE(root.is_invoking("BlueWhaleAudio"));
    // The blue whale let go below the floor leaves: only its group's sound stops.
    auto* blue = root.buleWhale.front().get();
    auto at = blue->game_object().transform().position();
    run.drag_world({at.x, at.y}, {at.x, -6.6f}, 30, 5);
    EXPECT_TRUE(root.buleWhale.empty());
    EXPECT_FALSE(root.is_invoking("BlueWhaleAudio"));
    EXPECT_TRUE(root.is_invoking("KillerWhaleAudio"));
}

TEST(TankPopulation, TheAmbienceThickensWithTheCorals) {
    TankRun run;
    ASSERT_TRUE(run.open_ready());
    run.tab(0);
    for (int i = 0; i < 8; ++i) {
        run.place(i % 11, {-10.5f + 3.0f * i, -4}, 2);
        run.run_for(1.2f);
        // The count covers the whole run, so it must stay 0 through seven corals and be exactly 1
        // after the eighth.
        EXPECT_EQ(run.starts_of("6_amb1"), i == 7 ? 1u : 0u) << "coral " << i + 1;
    }
}
