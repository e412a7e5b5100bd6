/*
 * Checks the list of ticks by which the exit's falls thin out, without running a scene.
 */
#include <gtest/gtest.h>

#include "levels/turtle/EedDooor.h"

TEST(EedDooor, TheFallsThinOutInEighteenTicksWithoutANegativeParticleSize) {
    auto ticks = dinosea::EedDooor::ParticleTicks();
    ASSERT_EQ(ticks.size(), 18u);
    EXPECT_FLOAT_EQ(ticks.front().rate, 100);
    EXPECT_FLOAT_EQ(ticks.back().rate, 15);
    int widened = 0, sized = 0;
    for (const auto& t : ticks) {
        widened += t.widen;
        // A negative size marks a tick that leaves the size alone; the six others are ticks 12 to
        // 17.
        if (t.size >= 0) ++sized;
    }
    EXPECT_EQ(widened, 1) << "the radius grows once, at rate 50";
    EXPECT_EQ(sized, 6);
    EXPECT_FLOAT_EQ(ticks[12].size, 0.5f);
    EXPECT_NEAR(ticks[17].size, 0.0f, 1e-5f);
}
