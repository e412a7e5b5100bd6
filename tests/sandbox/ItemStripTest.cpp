/*
 * Drives the item strip with world-space drags. One test scrolls far both ways and checks that the
 * items stay evenly spaced and reach past both screen edges; the other pulls an item up or down
 * and checks when it leaves its slot and what the slot holds afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "sandbox/support/TankRun.h"

using namespace tank_test;
using engine::Vec2;

namespace {

// The x of every item of the shown strip, left to right.
std::vector<float> strip_xs(TankRun& run) {
    std::vector<float> xs;
    // Slots that give no item are skipped. Sorting then makes neighbours in the vector neighbours
    // on screen, whatever slots they come from.
    for (int slot = 0; slot < 22; ++slot)
        if (auto* item = run.strip_item(slot)) xs.push_back(item->transform().position().x);
    std::sort(xs.begin(), xs.end());
    return xs;
}

}  // namespace

TEST(ItemStrip, AStripScrolledFarEitherWayShowsNoGap) {
    struct Case {
        int tab;
        float spacing;
    };
    for (const Case& c : {Case{0, 3.2f}, Case{3, 4.8f}}) {
        SCOPED_TRACE(c.tab);
        TankRun run;
        ASSERT_TRUE(run.open_ready());
        run.tab(c.tab);
        run.run_for(0.5f);
        for (float dir : {-1.0f, 1.0f})
            for (int drag = 0; drag < 6; ++drag) {
                float cam = engine::Camera::main()->transform().position().x;
                // With dir = -1 the finger goes from 6 right of the camera to 6 left of it, so six
                // drags make 72 units of travel before the direction turns.
                run.drag_world({cam - dir * 6, -5.6f}, {cam + dir * 6, -5.6f}, 10, 20);
                run.run_for(1.0f);
                auto xs = strip_xs(run);
                // Nine items 3.2 apart span 25.6, just over the view's 24.88. The assertion also
                // guards front() and back() below.
                ASSERT_GE(xs.size(), 9u);
                for (std::size_t i = 1; i < xs.size(); ++i)
                    if (std::abs(xs[i] - cam) < 13) {  // on screen
                        EXPECT_NEAR(xs[i] - xs[i - 1], c.spacing, 0.05) << "drag " << drag;
                    }
                // Items are 2 wide: one whose middle is within 1 of an edge still covers it.
                EXPECT_LT(xs.front(), cam - 12.44f + 1) << "the strip reaches the left edge";
                EXPECT_GT(xs.back(), cam + 12.44f - 1) << "and the right edge";
            }
    }
}

TEST(ItemStrip, OnlyAPullOfMoreThanTwoAndAHalfTakesAnItemOut) {
    struct Case {
        float up;
        bool out;
    };
    for (const Case& c : {Case{2.3f, false}, Case{-2.0f, false}, Case{2.7f, true}}) {
        SCOPED_TRACE(c.up);
        TankRun run;
        ASSERT_TRUE(run.open_ready());
        run.tab(0);
        auto* item = run.bring_to_view(5);
        ASSERT_NE(item, nullptr);
        // Remembers the original object, so the end can tell whether slot 5 still holds it or was
        // refilled.
        engine::Ref<engine::GameObject> held = item;
        auto p = item->transform().position();
        auto bolo = run.starts_of("6_bolo");
        // Both ends share the grip offset of 0.3, so the pull is exactly c.up.
        run.drag_world({p.x, p.y + 0.3f}, {p.x, p.y + 0.3f + c.up}, 12, 30);
        run.run_for(1);
        EXPECT_EQ(run.starts_of("6_bolo") - bolo, c.out ? 1u : 0u);
        EXPECT_EQ(run.root()->coratList.size(), c.out ? 1u : 0u);
        ASSERT_NE(run.strip_item(5), nullptr) << "the slot is never empty";
        EXPECT_EQ(run.strip_item(5) == held.get(), !c.out);
        EXPECT_NEAR(run.strip_item(5)->transform().local_scale().y, 1, 1e-3) << "back to its size";
    }
}
