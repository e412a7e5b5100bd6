/*
 * Opens the tank, waits until tabs and then items answer, and checks that a dropped coral is
 * listed and settles at a fixed height.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "sandbox/support/TankRun.h"

using namespace tank_test;

TEST(AquariumSmoke, OpensAndPlacesACoral) {
    TankRun run;
    ASSERT_TRUE(run.open(true));
    ASSERT_TRUE(run.run_until([&] { return run.root()->isMenuControl; }, 6));
    run.tab(0);
    ASSERT_TRUE(run.run_until([&] { return run.root()->isControl; }, 4));
    auto* coral = run.place(2, {0.25f, -4.0f});
    ASSERT_NE(coral, nullptr);
    run.run_for(2);
    auto p = coral->transform().position();
    EXPECT_EQ(run.root()->coratList.size(), 1u);
    // Dropped at -4, it comes to rest 1.08 lower.
    EXPECT_NEAR(p.y, -5.08, 1e-4);
}
