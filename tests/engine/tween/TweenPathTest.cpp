/*
 * Runs path tweens in the test harness, at 60 frames a second, and reads the object's transform
 * after chosen numbers of frames. The object's own position is the start of the path and the
 * listed points follow from it. Covered are even speed over uneven legs, turning to face the way,
 * paths with no length or too few points, and rounds that add up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

GameObject* object_at(Vec3 position) {
    auto* g = GameObject::create("swimmer");
    g->transform().set_local_position(position);
    return g;
}

// Distances moved in each frame of a tween run to its end.
std::vector<float> steps_of(engine::testing::Harness& h, GameObject* g, int count) {
    std::vector<float> steps;
    Vec3 last = g->transform().local_position();
    for (int i = 0; i < count; ++i) {
        h.step();
        Vec3 now = g->transform().local_position();
        steps.push_back(Vec3::distance(last, now));
        last = now;
    }
    return steps;
}

}  // namespace

TEST(TweenPath, LinearPathAtConstantSpeedWithAZeroLengthSegmentFacingItsWay) {
    engine::testing::Harness h;
    auto* g = object_at({0, 0, 0});
    PathOptions options;
    options.orient = PathOrient::ToPath2D;
    // The start (0, 0) adds a leg of 1 to the legs of 0 and 3, so 4 units in 4 s make 1 unit a
    // second. The repeated point has no direction of its own and must not disturb the rotation.
    Tweens::path(g, {{1, 0, 0}, {1, 0, 0}, {1, 3, 0}}, 4.0f, options).ease(Ease::Linear);
    h.step(30);  // 0.5 s: a quarter of the way along the first leg's half
    EXPECT_NEAR(g->transform().local_position().x, 0.5f, 1e-3f);
    EXPECT_NEAR(g->transform().local_rotation(), 0.0f, 1e-3f);
    h.step(120);  // 2.5 s: 2.5 units of 4
    EXPECT_NEAR(g->transform().local_position().x, 1.0f, 1e-3f);
    EXPECT_NEAR(g->transform().local_position().y, 1.5f, 1e-3f);
    EXPECT_NEAR(g->transform().local_rotation(), 90.0f, 1e-2f);
    h.step(120);
    EXPECT_EQ(g->transform().local_position(), Vec3(1, 3, 0));
    EXPECT_NEAR(g->transform().local_rotation(), 90.0f, 1e-2f) << "still facing its way at the end";
}

TEST(TweenPath, CurvesPassTheirPointsAtEvenSpeed) {
    struct Case {
        PathType type;
        std::vector<Vec3> points;
        // A point the curve must go through. A cubic Bezier takes its points in threes, two
        // controls and then the end, so here that is the last one.
        Vec3 passes;
    } cases[] = {
        // Unequal legs: without arc-length timing the long leg would run far faster.
        {PathType::CatmullRom, {{1, 1, 0}, {6, 0, 0}}, {1, 1, 0}},
        {PathType::CubicBezier, {{0, 2, 0}, {4, 2, 0}, {4, 0, 0}}, {4, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::testing::Harness h;
        auto* g = object_at({0, 0, 0});
        Tweens::path(g, c.points, 2.0f, {c.type, 20}).ease(Ease::Linear);
        // Positions are seen once a frame, so the point is rarely hit exactly: the first path is
        // about 6.5 units over 120 frames, some 0.055 a frame, which leaves one frame within about
        // 0.03 of it.
        float nearest = 1e9f;
        std::vector<float> steps;
        Vec3 last = g->transform().local_position();
        for (int i = 0; i < 120; ++i) {
            h.step();
            Vec3 now = g->transform().local_position();
            steps.push_back(Vec3::distance(last, now));
            nearest = std::min(nearest, Vec3::distance(now, c.passes));
            last = now;
        }
        EXPECT_LT(nearest, 0.05f);
        EXPECT_EQ(g->transform().local_position(), c.points.back());
        auto [low, high] = std::minmax_element(steps.begin(), steps.end());
        EXPECT_LT(*high / *low, 1.1f) << "speed varies along the path";
    }
}

TEST(TweenPath, DegeneratePathsAreHarmless) {
    engine::testing::Harness h;
    auto* still = object_at({2, 2, 0});
    still->transform().set_local_rotation(30.0f);
    bool done = false;
    PathOptions facing;
    facing.orient = PathOrient::ToPath2D;
    // No length means no direction, so the rotation of 30 must stay, yet the tween still
    // completes.
    Tweens::path(still, {{2, 2, 0}, {2, 2, 0}}, 0.5f, facing).on_complete([&] { done = true; });
    Tweens::path(object_at({0, 0, 0}), {}, 0.5f);

    auto* odd = object_at({0, 0, 0});
    // Two points are not a multiple of three, so the path logs a message and falls back to
    // straight legs.
    Tweens::path(odd, {{1, 0, 0}, {1, 1, 0}}, 0.5f, {PathType::CubicBezier}).ease(Ease::Linear);
    auto steps = steps_of(h, odd, 40);
    EXPECT_TRUE(done);
    EXPECT_EQ(still->transform().local_position(), Vec3(2, 2, 0));
    EXPECT_FLOAT_EQ(still->transform().local_rotation(), 30.0f);
    EXPECT_TRUE(h.logged("in threes"));
    EXPECT_EQ(odd->transform().local_position(), Vec3(1, 1, 0)) << "followed as straight lines";
    for (float s : steps) EXPECT_TRUE(std::isfinite(s));
}

TEST(TweenPath, IncrementalLoopsCarryOnFromTheEnd) {
    engine::testing::Harness h;
    auto* g = object_at({0, 0, 0});
    Tweens::path(g, {{1, 0, 0}, {1, 1, 0}}, 1.0f)
        .ease(Ease::Linear)
        .loops(3, LoopType::Incremental);
    h.step(150);  // 2.5 s: halfway through the third round
    // Each round shifts by the whole path, (1, 1): round three starts at (2, 2) and after half of
    // its 2 units stands at (3, 2).
    EXPECT_NEAR(g->transform().local_position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(g->transform().local_position().y, 2.0f, 1e-3f);
    h.step(60);
    EXPECT_EQ(g->transform().local_position(), Vec3(3, 3, 0));
}
