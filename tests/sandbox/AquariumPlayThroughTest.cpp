#include <gtest/gtest.h>

#include <map>

#include "frontend/dialogs/ConfirmView.h"
#include "sandbox/DragCameraMove.h"
#include "sandbox/WaterWaveEffect_L.h"
#include "sandbox/support/TankRun.h"

using namespace tank_test;
using dinosea::DragCameraMove;
using engine::Vec2;

namespace {

// What the tank holds: per kind, each item's template slot, position and state, in list order.
struct Placed {
    int slot;
    engine::Vec3 position;
    ItemCtr::DragType state;
};
using Tank = std::map<std::string, std::vector<Placed>>;

Tank snapshot(SandInitDate& root) {
    Tank t;
    auto add = [&](const char* kind, const SandInitDate::ItemList& list) {
        for (const auto& r : list) {
            auto* item = r ? r->get_component<ItemCtr>() : nullptr;
            if (item)
                t[kind].push_back(
                    {item->m_currentId, r->transform().position(), item->_DragType()});
        }
    };
    add("coral", root.coratList);
    add("decoration", root.decorateList);
    add("tiddler", root.tiddlerList);
    add("lunker", root.lunkerList);
    return t;
}

// From the map, taps the sandbox's entry and waits for the restored tank.
void enter_from_map(TankRun& run, bool first_visit) {
    ASSERT_TRUE(run.h.load_scene("choice"));
    run.step(2);
    engine::GameObject* entry = run.object("UI/Aquarium");
    ASSERT_NE(entry, nullptr);
    run.tap_widget(*entry);
    ASSERT_TRUE(run.run_until([&] { return run.scene() == "aquarium"; }, 10));
    ASSERT_TRUE(run.run_until([&] { return run.root() && run.root()->restored(); }, 30));
    EXPECT_EQ(run.root()->isOpenTutorial, first_visit);
}

void place_corals(TankRun& run) {
    run.tab(0);
    // Six on the sea floor, three on the middle ledge, one on the right ledge.
    const Vec2 spots[] = {{-9, -4}, {-6, -4},   {-3, -4},   {3, -4},   {6, -4},
                          {9, -4},  {-5, 1.5f}, {-2, 1.5f}, {1, 1.5f}, {12, 1.0f}};
    for (int i = 0; i < 10; ++i) {
        run.place(i, spots[i]);
        run.run_for(1.5f);
    }
}

void place_decorations(TankRun& run) {
    run.tab(1);
    const Vec2 spots[] = {{-10.5f, -4}, {-7.5f, -4}, {-4.5f, -4}, {-1.5f, -4},   {1.5f, -4},
                          {4.5f, -4},   {7.5f, -4},  {10.5f, -4}, {-3.5f, 1.5f}, {-0.5f, 1.5f}};
    for (int i = 0; i < 10; ++i) {
        run.place(i, spots[i]);
        run.run_for(1.5f);
    }
}

void place_fish(TankRun& run, int tab, float y0) {
    run.tab(tab);
    for (int i = 0; i < 10; ++i) {
        run.place(i, {-9.0f + 2.0f * static_cast<float>(i), y0 + static_cast<float>(i % 3)});
        run.run_for(0.5f);
    }
}

}  // namespace

TEST(AquariumPlayThrough, FillTheTankLeaveAndFindItAgainNextTime) {
    SharedDataFolder data;
    Tank before;
    {
        TankRun run(data.dir());
        enter_from_map(run, true);
        if (HasFatalFailure()) return;
        SandInitDate& root = *run.root();

        // The guide: tabs answer from 3.5 s, items 2 s after the first tab tap.
        ASSERT_TRUE(run.run_until([&] { return root.isMenuControl; }, 5));
        run.tab(0);
        EXPECT_FALSE(root.isMenuControl);
        ASSERT_TRUE(run.run_until([&] { return root.isControl; }, 3));
        place_corals(run);
        EXPECT_FALSE(root.isOpenTutorial);
        EXPECT_TRUE(root.isMenuControl);
        ASSERT_EQ(root.coratList.size(), 10u);

        // One misplaced: dropped onto a coral that stands there, it leaves the tank.
        run.tab(0);
        engine::Ref<engine::GameObject> extra = run.place(10, {3.1f, -4});
        run.run_for(3);
        EXPECT_FALSE(extra) << "a coral dropped onto another one is removed";
        EXPECT_EQ(root.coratList.size(), 10u);

        place_decorations(run);
        EXPECT_EQ(root.decorateList.size(), 10u);
        place_fish(run, 2, 1.5f);
        place_fish(run, 3, 2.5f);
        EXPECT_EQ(root.tiddlerList.size(), 10u);
        EXPECT_EQ(root.lunkerList.size(), 10u);
        run.run_for(3);

        // Feed: grains released next to a small fish that eats them.
        std::size_t bites = run.starts_of("6_eat_party");
        engine::GameObject* eater = root.tiddlerList.at(0).get();  // the clownfish eats grains
        ASSERT_NE(eater, nullptr);
        auto e = eater->transform().position();
        run.tab(4);
        engine::Ref<engine::GameObject> food = run.place(9, {e.x + 1.5f, e.y + 1.0f}, 0, [&] {
            auto f = eater->transform().position();
            return Vec2{f.x + 1.5f, f.y + 1.0f};
        });
        ASSERT_TRUE(food);
        EXPECT_TRUE(eater->get_component<ItemCtr>()->isMoveTargetEat) << "the fish goes for it";
        EXPECT_TRUE(run.run_until([&] { return !food; }, 8)) << "the food is eaten up";
        EXPECT_GT(run.starts_of("6_eat_party"), bites);

        // Pan: a quick drag on the sea moves the camera, which stays inside the sea.
        auto* pan = run.object("Main Camera/PanSurface")->get_component<DragCameraMove>();
        float x0 = run.object("Main Camera")->transform().position().x;
        run.drag_screen({1000, 690}, {300, 690}, 6);
        run.run_for(3);
        float x1 = run.object("Main Camera")->transform().position().x;
        EXPECT_GT(x1, x0 + 3) << "dragging the sea to the left shows more of the right";
        EXPECT_LE(x1, pan->climpX.y);
        run.drag_screen({300, 690}, {1100, 690}, 6);
        run.run_for(4);

        for (auto& [kind, items] : snapshot(root))
            for (auto& p : items) EXPECT_EQ(p.state, ItemCtr::DragType::onPlane) << kind;
        before = snapshot(root);

        // Leave: the back key opens the quit confirmation, whose yes saves the tank and goes
        // to the title 2 s later.
        run.hold_back(3);
        run.step(20);  // the dialog pops in on real time while the game stands still
        ASSERT_EQ(engine::GameObject::find_all_of_type<dinosea::ConfirmView>().size(), 1u);
        engine::GameObject* yes = run.object("UI/ConfirmView/Panel/Yes");
        ASSERT_NE(yes, nullptr);
        EXPECT_FALSE(run.h.logged("Tank saved")) << "nothing is saved before the answer";
        run.tap_widget(*yes);
        const double answered = engine::Time::now();
        EXPECT_TRUE(run.h.logged("Tank saved"));
        EXPECT_TRUE(run.object("UI/SaveBlocker")->active_self()) << "the saving overlay";
        EXPECT_FALSE(
            run.object("Main Camera")->get_component<dinosea::WaterWaveEffect_L>()->enabled())
            << "no ripple under the overlay";
        ASSERT_TRUE(run.run_until([&] { return run.scene() == "title"; }, 8));
        EXPECT_GT(engine::Time::now() - answered, 2.0) << "the title comes 2 s after the answer";
    }

    TankRun again(data.dir(), 7);
    enter_from_map(again, false);
    if (HasFatalFailure()) return;
    Tank after = snapshot(*again.root());
    for (const char* kind : {"coral", "decoration", "tiddler", "lunker"}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(after[kind].size(), before[kind].size());
        const bool still = std::string(kind) == "coral" || std::string(kind) == "decoration";
        for (std::size_t i = 0; i < after[kind].size(); ++i) {
            EXPECT_EQ(after[kind][i].slot, before[kind][i].slot) << i;
            EXPECT_EQ(after[kind][i].state, ItemCtr::DragType::onPlane) << i;
            // Swimmers have moved on since their return; corals stand exactly where they stood.
            const float tolerance = still ? 1e-4f : 3.0f;
            EXPECT_NEAR(after[kind][i].position.x, before[kind][i].position.x, tolerance) << i;
            EXPECT_NEAR(after[kind][i].position.y, before[kind][i].position.y, tolerance) << i;
        }
    }
}
