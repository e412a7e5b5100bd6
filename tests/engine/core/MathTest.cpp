/*
 * Checks angle blending, ray and plane intersection, and damped movement against values worked out
 * by hand. Comparisons use small tolerances because the results are floats. The damping tests call
 * the function in a loop and feed position and velocity back in, since one call covers one time
 * step.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace {

using engine::Vec3;

// The result starts from the first angle and is not wrapped into 0 to 360. From 350 to 10 the
// short way is +20, so halfway is 360; from 0 to 270 it is -90, so halfway is -45.
TEST(Math, AngleLerpTakesTheShortWayRound) {
    struct Case {
        float from, to, t, expected;
    } cases[] = {
        {350, 10, 0.5f, 360},  // through 0, never through 180
        {10, 350, 0.5f, 0},   {0, 270, 0.5f, -45},
        {90, 90, 0.3f, 90},   {-720, 90, 1, -630},  // whole turns in the inputs add nothing
        {0, 90, 2, 90},                             // clamped like lerp
    };
    for (const Case& c : cases)
        EXPECT_NEAR(engine::lerp_degrees(c.from, c.to, c.t), c.expected, 1e-3)
            << c.from << " -> " << c.to << " at " << c.t;
    // Both directions are equally short here; the function settles on -180.
    EXPECT_NEAR(engine::delta_degrees(0, 180), -180, 1e-4) << "a half turn has one sign";
}

TEST(Math, RayMeetsAPlaneOnlyInFront) {
    // The direction has length 1. From z = -10 to the plane at z = 10 is 20 units, 20 / 0.8 = 25
    // along the ray, so y = 2 + 0.6 * 25 = 17.
    engine::Ray down_z{{1, 2, -10}, Vec3{0, 0.6f, 0.8f}};
    auto hit = engine::ray_plane_intersection(down_z, {0, 0, 10}, {0, 0, 1});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->x, 1, 1e-4);
    EXPECT_NEAR(hit->y, 17, 1e-4);
    EXPECT_NEAR(hit->z, 10, 1e-4);
    EXPECT_TRUE(engine::ray_plane_intersection(down_z, {0, 0, 10}, {0, 0, -1}))
        << "either side of the plane faces the ray";
    // This plane would need a distance of -10 / 0.8 = -12.5, which is against the ray's direction.
    EXPECT_FALSE(engine::ray_plane_intersection(down_z, {0, 0, -20}, {0, 0, 1})) << "behind";
    // The ray runs along x at z = 0 and never gets closer to z = 5; the division would be by zero.
    EXPECT_FALSE(engine::ray_plane_intersection({{0, 0, 0}, {1, 0, 0}}, {0, 0, 5}, {0, 0, 1}))
        << "parallel";
}

TEST(Math, SmoothDampSettlesOnTheTargetWithoutOvershoot) {
    const float dt = 0.02f;
    for (float smooth_time : {0.3f, 1.0f}) {
        float x = 0, velocity = 0, last = 0;
        // Runs for eight smooth times, roughly 120 steps for 0.3 s and 400 for 1 s, enough to come
        // within 0.05 of the target.
        for (int i = 0; i < static_cast<int>(smooth_time * 8 / dt); ++i) {
            // Velocity is both read and updated, so the same variable must be passed on each step.
            x = engine::smooth_damp(x, 10, velocity, smooth_time, dt);
            ASSERT_GE(x, last) << "moves one way only";
            ASSERT_LE(x, 10.0f);
            last = x;
        }
        EXPECT_NEAR(x, 10, 0.05) << smooth_time;
    }
    // A slower spring lags behind.
    float fast = 0, slow = 0, vf = 0, vs = 0;
    // Half a second in, both are still on their way, so the difference shows.
    for (int i = 0; i < 25; ++i) {
        fast = engine::smooth_damp(fast, 10, vf, 0.3f, dt);
        slow = engine::smooth_damp(slow, 10, vs, 1.0f, dt);
    }
    EXPECT_GT(fast, slow);

    // The speed limit caps the distance covered.
    float capped = 0, vc = 0;
    // Fifty steps of 0.02 s make one second, so a top speed of 2 allows about 2 units.
    for (int i = 0; i < 50; ++i) capped = engine::smooth_damp(capped, 100, vc, 0.5f, dt, 2);
    EXPECT_LE(capped, 2.0f + 0.05f);
    // The lower bound catches a limit that would all but stop the movement.
    EXPECT_GT(capped, 1.0f);

    // A smooth time of zero still moves, and never by more than the gap.
    float v0 = 0;
    // One step is enough to close the whole gap of 5, with no division by zero.
    EXPECT_NEAR(engine::smooth_damp(0, 5, v0, 0, dt), 5, 1e-3);
}

}  // namespace
