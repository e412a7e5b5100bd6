/*
 * Pins down how a local position, rotation and scale combine with the parent's, and how world
 * values are turned back into local ones. Objects are made only once a Harness exists, then set
 * and read back through transform(). Most results are compared within a tolerance, since rotation
 * brings rounding.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

using engine::GameObject;
using engine::Vec3;
using engine::testing::Harness;

namespace {
void expect_near(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
}  // namespace

TEST(Transforms, WorldValuesFollowTheParentChain) {
    Harness h;
    auto* parent = GameObject::create("p");
    parent->transform().set_local_position({10, 0, 5});
    parent->transform().set_local_rotation(90);
    parent->transform().set_local_scale({2, 2, 1});
    auto* child = GameObject::create("c", parent);
    child->transform().set_local_position({1, 0, 1});
    // The parent's scale applies first, then its rotation, then its position: (1, 0) scales to (2,
    // 0), turns by 90 degrees to (0, 2) and lands at (10, 2). Depth is 5 + 1 * 1 = 6.
    expect_near(child->transform().position(), {10, 2, 6});
    EXPECT_NEAR(child->transform().rotation(), 90, 1e-4f);

    child->transform().set_position({0, 0, 0});
    expect_near(child->transform().position(), {0, 0, 0});
    expect_near(
        parent->transform().inverse_transform_point(parent->transform().transform_point({3, 4, 0})),
        {3, 4, 0});
}

TEST(Transforms, RotationReadsBackInZeroTo360) {
    Harness h;
    auto* g = GameObject::create("r");
    const std::pair<float, float> cases[] = {
        {-90, 270}, {360, 0}, {725, 5}, {-720, 0}, {359.5f, 359.5f}};
    for (auto [in, out] : cases) {
        // Whole turns are dropped and negatives wrap up: 725 - 720 = 5 and -90 + 360 = 270, while
        // 360 itself reads as 0.
        g->transform().set_local_rotation(in);
        EXPECT_NEAR(g->transform().local_rotation(), out, 1e-3f) << in;
    }
}

TEST(Transforms, MirroringAndZeroZScaleStayInvertible) {
    Harness h;
    auto* parent = GameObject::create("mirror");
    parent->transform().set_local_scale({-1, 1, 0});
    auto* child = GameObject::create("c", parent);
    child->transform().set_position({3, 4, 0});
    // Undoing the mirrored scale gives 3 / -1 = -3. The z scale is 0, so a plain 0 / 0 would give
    // NaN where 0 is expected.
    expect_near(child->transform().local_position(), {-3, 4, 0});
    expect_near(child->transform().position(), {3, 4, 0});
    EXPECT_EQ(child->transform().lossy_scale().x, -1);
}

TEST(Transforms, ReparentingKeepsTheWorldPose) {
    Harness h;
    auto* a = GameObject::create("a");
    a->transform().set_local_position({5, 5, 0});
    a->transform().set_local_rotation(45);
    auto* b = GameObject::create("b");
    b->transform().set_local_position({1, 2, 0});
    b->set_parent(a);
    expect_near(b->transform().position(), {1, 2, 0});
    // With a turned by 45 degrees, b's local rotation has to become -45 for the world value to
    // stay 0.
    EXPECT_NEAR(b->transform().rotation(), 0, 1e-3f);
    b->set_parent(nullptr);
    expect_near(b->transform().position(), {1, 2, 0});
    EXPECT_EQ(a->child_count(), 0u);
}

TEST(Transforms, NonFiniteValuesAreRefused) {
    Harness h;
    auto* g = GameObject::create("n");
    g->transform().set_local_position({1, 2, 3});
    g->transform().set_local_position({NAN, 0, 0});
    g->transform().set_local_rotation(INFINITY);
    // One NaN component refuses the whole vector, so y and z keep 2 and 3 as well.
    expect_near(g->transform().local_position(), {1, 2, 3});
    EXPECT_EQ(g->transform().local_rotation(), 0);
    EXPECT_TRUE(h.logged("non-finite"));
}
