/*
 * Checks the geometry of colliders: how polygons are cut into convex pieces, and how finished
 * shapes react to scale, parenting and a falling ball. The cutting is tested on bare point lists,
 * with area() measuring the results. The other tests build objects in a harness and step it after
 * each change, before they ask the world what is at a point or where a body came to rest.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConvexPieces.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace physics_test;
using engine::GameObject;
using engine::Vec2;

namespace {

// The shoelace sum, positive for counter-clockwise corners and negative for clockwise ones. The
// L-shape below is clockwise and gives -3, so its test compares the absolute value.
float area(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0; i < p.size(); ++i)
        a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a * 0.5f;
}

TEST(ConvexPieces, SplitsAnyPolygonIntoSmallConvexPieces) {
    std::vector<Vec2> ellipse;
    for (int i = 0; i < 20; ++i) {
        float t = static_cast<float>(i) * 2 * engine::kPi / 20;
        ellipse.push_back({2 * std::cos(t), std::sin(t)});
    }
    std::vector<Vec2> u_shape{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    std::vector<Vec2> clockwise_l{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    // min_pieces is the fewest that can work. A convex piece of 8 corners covers 6 triangles and
    // the 20-corner ellipse needs 18, hence 3; the U has two inward corners and also needs 3.
    struct Case {
        const char* name;
        std::vector<Vec2> polygon;
        std::size_t min_pieces;
    } cases[] = {
        {"ellipse_20", ellipse, 3}, {"u_shape", u_shape, 3}, {"clockwise_l", clockwise_l, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pieces = engine::convex_pieces(c.polygon, 8);
        EXPECT_GE(pieces.size(), c.min_pieces);
        float total = 0;
        for (const auto& piece : pieces) {
            EXPECT_LE(piece.size(), 8u);
            EXPECT_GT(area(piece), 0) << "counter-clockwise";
            for (std::size_t i = 0; i < piece.size(); ++i) {
                Vec2 a = piece[i], b = piece[(i + 1) % piece.size()],
                     d = piece[(i + 2) % piece.size()];
                // The cross product of three successive corners is negative on a right turn, which
                // a convex counter-clockwise piece cannot have. The small tolerance lets rounding
                // pass where corners lie nearly in line.
                EXPECT_GE((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x), -1e-5f)
                    << "convex";
            }
            total += area(piece);
        }
        // A lost piece or an overlap would change the sum of the areas, even if each piece were
        // convex by itself.
        EXPECT_NEAR(total, std::fabs(area(c.polygon)), 1e-3);
    }
    EXPECT_TRUE(engine::convex_pieces({{0, 0}, {1, 1}}, 8).empty());
    EXPECT_TRUE(engine::convex_pieces({{0, 0}, {1, 1}, {2, 2}}, 8).empty()) << "flat";
}

TEST(ColliderShapes, ConcavePolygonHasItsNotch) {
    engine::testing::Harness h(one_step_frames());
    GameObject* g = GameObject::create("U");
    g->add_component<engine::PolygonCollider>()->set_points(
        {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
    h.step(1);
    // The arms of the U cover x from 0 to 1 and from 2 to 3. A shape that took only the hull would
    // also cover the notch between them.
    EXPECT_NE(world().overlap_point({0.5f, 2}), nullptr);
    EXPECT_NE(world().overlap_point({2.5f, 2}), nullptr);
    EXPECT_EQ(world().overlap_point({1.5f, 2}), nullptr) << "inside the notch";
}

TEST(ColliderShapes, FollowMirroredAndChangingScale) {
    engine::testing::Harness h(one_step_frames());
    world().set_gravity({0, 0});
    GameObject* g = GameObject::create("Fish");
    add_body(*g, Kind::dynamic);
    auto* box = g->add_component<engine::BoxCollider>();
    box->set_size({1, 1});
    box->set_offset({2, 0});
    // A triangle pointing right, with its tip at x = 1.
    auto* fin = g->add_component<engine::PolygonCollider>();
    fin->set_points({{0, 0.5f}, {0, -0.5f}, {1, 0}});
    fin->set_offset({0, 3});
    h.step(1);
    EXPECT_NE(world().overlap_point({2, 0}), nullptr);
    EXPECT_NE(world().overlap_point({0.9f, 3}), nullptr);

    // A negative x scale moves the box's offset from 2 to -2 and the fin's tip from 1 to -1. It
    // also turns the order of the fin's corners around.
    g->transform().set_local_scale({-1, 1, 1});
    h.step(1);
    EXPECT_EQ(world().overlap_point({2, 0}), nullptr);
    EXPECT_EQ(world().overlap_point({-2, 0}), box);
    EXPECT_EQ(world().overlap_point({-0.9f, 3}), fin) << "mirrored, with its winding mended";
    // The ray comes from the left at the height of the fin and must meet the mirrored tip first.
    auto hit = world().raycast({-5, 3}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, -1, 1e-3);

    g->transform().set_local_scale({-2, 2, 1});
    h.step(1);
    // The box's centre is now at -4 and its width is 2, so it reaches -5. Had only the offset
    // scaled, it would end at -4.5 and miss this point.
    EXPECT_EQ(world().overlap_point({-4.9f, 0}), box) << "offset and size scale too";

    // Zero on one axis is enough to take the box out of the world. The component stays, and a
    // usable scale brings its shape back on the next step.
    g->transform().set_local_scale({0, 2, 1});
    h.step(1);
    EXPECT_FALSE(box->in_world()) << "no shape at zero scale";
    g->transform().set_local_scale({1, 1, 1});
    h.step(1);
    EXPECT_TRUE(box->in_world());
    EXPECT_EQ(world().overlap_point({2, 0}), box);
}

TEST(ColliderShapes, CircleCapsuleAndEdgeStopAFallingBall) {
    // Each maker builds a shape whose highest point above the origin is y = 1, so one expected
    // height fits them all: 1 plus the ball's radius of 0.25.
    struct Case {
        const char* name;
        void (*make)(GameObject&);
    } cases[] = {
        {"circle", [](GameObject& g) { g.add_component<engine::CircleCollider>()->set_radius(1); }},
        {"capsule",
         [](GameObject& g) {
             g.add_component<engine::CapsuleCollider>()->set_size({4, 2});
         }},
        {"edge",
         [](GameObject& g) {
             g.add_component<engine::EdgeCollider>()->set_points({{-2, 1}, {2, 1}});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own harness, so the ground of the one before is gone.
        engine::testing::Harness h(one_step_frames());
        GameObject* ground = GameObject::create("Ground");
        c.make(*ground);
        GameObject* ball = GameObject::create("Ball");
        ball->transform().set_position({0, 3, 0});
        add_body(*ball, Kind::dynamic)->set_gravity_scale(1);
        ball->add_component<engine::CircleCollider>()->set_radius(0.25f);
        h.step(150);
        EXPECT_NEAR(ball->transform().position().y, 1.25f, 0.03f);
    }
}

TEST(ColliderShapes, ChildColliderRidesItsParentsBodyUntilMovedAway) {
    engine::testing::Harness h(one_step_frames());
    world().set_gravity({0, 0});
    GameObject* hero = GameObject::create("Hero");
    auto* body = add_body(*hero, Kind::dynamic);
    GameObject* head = GameObject::create("Head", hero);
    head->transform().set_local_position({0, 1, 0});
    auto* circle = head->add_component<engine::CircleCollider>();
    h.step(1);
    // Head has no body of its own, so its collider joins the body of its parent.
    EXPECT_EQ(circle->attached_body(), body);
    body->set_velocity({1, 0});
    // 50 steps at speed 1 move the body by 1, as a step lasts 0.02 seconds.
    h.step(50);
    EXPECT_NEAR(head->transform().position().x, 1, 1e-3);
    EXPECT_EQ(world().overlap_point({1, 1}), circle);

    head->set_parent(nullptr);
    h.step(1);
    EXPECT_EQ(circle->attached_body(), nullptr) << "without a body it is static";
    // Hero still moves at speed 1 during these steps, so a collider left attached to it would
    // drift away from x = 1.
    h.step(10);
    EXPECT_NEAR(head->transform().position().x, 1, 1e-3);
    EXPECT_EQ(world().overlap_point({1, 1}), circle);
}

}  // namespace
