/*
 * Checks what the physics world answers to rays, point and circle overlaps, and how layers decide
 * which objects are found or touch. The query tests share a row of boxes without bodies, set on
 * different layers and stepped once before the first query. The layer tests build their own
 * harness, feed settings to the world directly or through scene data, and then watch the collision
 * matrix, gravity and a falling ball.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace physics_test;
using engine::GameObject;
using engine::Vec2;

namespace {

// The solid boxes are one unit wide, so their left faces lie at x = 1.5, 3.5 and 5.5 with one-unit
// gaps between them. Zone covers x from 2.5 to 3.5 and y from -2 to 2, and so fills the gap
// between Near and Mid.
struct RowOfBoxes : ::testing::Test {
    engine::testing::Harness h{one_step_frames()};
    GameObject* near_box = nullptr;
    GameObject* mid_box = nullptr;
    GameObject* far_box = nullptr;
    void SetUp() override {
        near_box = make_box("Near", {2, 0}, {1, 1}, Kind::none);
        mid_box = make_box("Mid", {4, 0}, {1, 1}, Kind::none);
        far_box = make_box("Far", {6, 0}, {1, 1}, Kind::none);
        near_box->set_layer(0);
        mid_box->set_layer(3);
        far_box->set_layer(20);
        make_box("Zone", {3, 0}, {1, 4}, Kind::none,
                 true);  // rays and plain overlaps skip triggers
        h.step(1);
    }
};

TEST_F(RowOfBoxes, RaycastFindsTheNearestHitTheMaskAllows) {
    // Each mask bit admits one layer: ~1u drops layer 0 and with it Near, so Mid is hit next,
    // while no box is on layer 7.
    struct Case {
        std::uint32_t mask;
        const char* expected;  // null: no hit
        float hit_x;
    } cases[] = {
        {engine::kAllLayers, "Near", 1.5f},
        {~1u, "Mid", 3.5f},
        {1u << 20, "Far", 5.5f},
        {1u << 7, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        auto hit = world().raycast({0, 0}, {1, 0}, 100, c.mask);
        if (!c.expected) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->game_object().name(), c.expected);
        EXPECT_NEAR(hit->point.x, c.hit_x, 1e-4);
        EXPECT_NEAR(hit->distance, c.hit_x, 1e-4);
        EXPECT_NEAR(hit->normal.x, -1, 1e-4);
    }
    // The first face is at 1.5, just out of reach of a ray 1.4 long.
    EXPECT_FALSE(world().raycast({0, 0}, {1, 0}, 1.4f)) << "too short";
    EXPECT_FALSE(world().raycast({0, 0}, {0, 0}, 10)) << "no direction, no hit";
}

TEST_F(RowOfBoxes, RaycastAllListsEveryHitNearestFirst) {
    // The ray runs leftwards, so Far comes before Near, and the mask leaves out Mid. Near's right
    // face is at 2.5, which is 7.5 from the start at x = 10.
    auto hits = world().raycast_all({10, 0}, {-1, 0}, 100, ~(1u << 3));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->game_object().name(), "Far");
    EXPECT_EQ(hits[1].collider->game_object().name(), "Near");
    EXPECT_NEAR(hits[1].distance, 7.5f, 1e-4);
}

TEST_F(RowOfBoxes, PointAndCircleOverlapsWithMasks) {
    EXPECT_EQ(world().overlap_point({4, 0})->game_object().name(), "Mid");
    EXPECT_EQ(world().overlap_point({4, 0}, ~(1u << 3)), nullptr);
    EXPECT_EQ(world().overlap_point({3, 1.5f}), nullptr) << "only the trigger is there";
    // The point x = 5 is 0.5 from both Mid and Far: a radius of 0.4 touches neither, and 0.6
    // touches both. Without a mask the answer is Mid; with Far's layer alone it is Far.
    EXPECT_EQ(world().overlap_circle({5, 0}, 0.4f), nullptr);
    EXPECT_EQ(world().overlap_circle({5, 0}, 0.6f)->game_object().name(), "Mid");
    EXPECT_EQ(world().overlap_circle({5, 0}, 0.6f, 1u << 20)->game_object().name(), "Far");
}

TEST_F(RowOfBoxes, PointQueryForTouchesFindsTriggersToo) {
    auto at_zone = world().colliders_at_point({3, 1.5f});
    ASSERT_EQ(at_zone.size(), 1u);
    EXPECT_EQ(at_zone[0]->game_object().name(), "Zone");
    EXPECT_TRUE(world().colliders_at_point({3, 1.5f}, 1u << 3).empty());
    // Over covers x from 3 to 5 and joins a step after the others, so it must be listed after Mid.
    // Zone ends at 3.5 and is not at this point.
    GameObject* over = make_box("Over", {4, 0}, {2, 2}, Kind::none, true);
    h.step(1);
    auto both = world().colliders_at_point({4, 0});
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[0]->game_object().name(), "Mid") << "in the order they joined";
    EXPECT_EQ(&both[1]->game_object(), over);
}

TEST(PhysicsLayers, MatrixFromSceneSettingsFiltersContactsAndTriggers) {
    engine::testing::Harness h(one_step_frames());
    // Layer 9 is listed with 0 and 9 only, which shuts out every other layer for it. The pair 10
    // and 9 is refused too, although 10 has no entry of its own.
    world().apply_settings({{"gravity", {0, -20}}, {"layer_collisions", {{"9", {0, 9}}}}});
    EXPECT_EQ(world().gravity(), Vec2(0, -20));
    EXPECT_TRUE(world().layers().collide(9, 0));
    EXPECT_FALSE(world().layers().collide(9, 10));
    EXPECT_FALSE(world().layers().collide(10, 9)) << "symmetric";
    EXPECT_TRUE(world().layers().collide(10, 11)) << "unlisted layers collide with all";

    GameObject* floor = make_box("Floor", {0, -1}, {10, 1}, Kind::none);
    floor->set_layer(10);
    GameObject* zone = make_box("Zone", {0, 0}, {2, 2}, Kind::none, true);
    zone->set_layer(10);
    auto* zone_seen = zone->add_component<Recorder>();
    GameObject* ball = make_box("Ball", {0, 0}, {0.5f, 0.5f}, Kind::dynamic);
    ball->get_component<engine::Body>()->set_gravity_scale(1);
    ball->set_layer(9);
    h.step(30);
    // The floor spans y from -1.5 to -0.5, so a centre below -1.5 means the ball has passed it
    // rather than sunk in a little.
    EXPECT_LT(ball->transform().position().y, -1.5f) << "fell through the floor";
    EXPECT_TRUE(zone_seen->events.empty());

    // The ball is put back and its speed cleared, or it would go on falling. Layer 0 may touch
    // layer 10, so it now rests on the floor's top: -0.5 plus half its height, 0.25, gives -0.25.
    ball->transform().set_position({0, 0, 0});
    ball->get_component<engine::Body>()->set_velocity({0, 0});
    ball->set_layer(0);  // a layer change at run time filters again
    h.step(30);
    EXPECT_NEAR(ball->transform().position().y, -0.25f, 0.03f);
    EXPECT_EQ(zone_seen->count("enter"), 1);
}

TEST(PhysicsLayers, BadSettingsAreReportedAndLeaveDefaults) {
    engine::testing::Harness h(one_step_frames());
    const nlohmann::json bad[] = {
        {{"gravity", "down"}},
        {{"layer_collisions", {{"40", {1}}}}},
        {{"layer_collisions", {{"3", {1, 99}}}}},
        {{"layer_collisions", {{"x", {1}}}}},
    };
    // All cases go through one world, so a value that leaked from one bad setting would still show
    // in the checks after the next.
    for (const auto& settings : bad) {
        SCOPED_TRACE(settings.dump());
        // The log is emptied first, so that a report from an earlier case cannot satisfy the check
        // below.
        h.clear_log();
        world().apply_settings(settings);
        EXPECT_TRUE(h.logged("Physics settings"));
        EXPECT_EQ(world().gravity(), Vec2(0, -9.81f));
        EXPECT_TRUE(world().layers().collide(3, 1));
    }
}

TEST(PhysicsLayers, SceneLoadReadsItsSettings) {
    engine::testing::Harness h(one_step_frames());
    // Here gravity reaches the world through loading the scene, with no direct call to
    // apply_settings.
    nlohmann::json scene = {{"settings", {{"gravity", {1, 2}}}},
                            {"objects", nlohmann::json::array()}};
    ASSERT_TRUE(h.load_scene_data("Tank", scene));
    h.step(2);
    EXPECT_EQ(world().gravity(), Vec2(1, 2));
}

}  // namespace
