/*
 * Loads a scene from JSON and checks that bodies, colliders and world settings took the authored
 * values. It reads some values back through the components and checks others by their effect after
 * one step, such as where a mirrored collider lies.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/physics/PolygonCollider.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace physics_test;
using engine::GameObject;

namespace {

TEST(PhysicsAuthoring, ScenesDescribeBodiesCollidersAndSettings) {
    engine::testing::Harness h(one_step_frames());
    nlohmann::json scene = R"({
      "settings": { "gravity": [0, 0] },
      "objects": [
        { "name": "Fish", "position": [0, 0], "scale": [-1, 1, 1], "components": [
            { "type": "Body", "fields": { "body_type": "Dynamic", "gravity_scale": 0.5,
              "linear_drag": 2, "constraints": "FreezeRotation", "velocity": [1, 0],
              "use_auto_mass": false, "mass": 3 } },
            { "type": "BoxCollider", "fields": { "size": [2, 1], "offset": [1, 0],
              "friction": 0.2, "bounciness": 0.5 } } ] },
        { "name": "Zone", "position": [5, 0], "components": [
            { "type": "PolygonCollider", "fields": { "is_trigger": true,
              "points": [[0, 0], [1, 0], [1, 1], [0, 1]] } } ] }
      ]
    })"_json;
    ASSERT_TRUE(h.load_scene_data("Authored", scene));
    h.step(1);
    GameObject* fish = GameObject::find("Fish");
    ASSERT_NE(fish, nullptr);
    auto* body = fish->get_component<engine::Body>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->constraints(), engine::Constraints::freeze_rotation);
    EXPECT_FLOAT_EQ(body->gravity_scale(), 0.5f);
    EXPECT_NEAR(body->mass(), 3, 1e-4);
    // Drag 2 over one step of 0.02 leaves about exp(-0.04) = 0.96 of the starting speed 1, and the
    // factor 0.9 leaves room for another way of damping.
    EXPECT_GT(body->velocity().x, 0.9f * std::exp(-2 * 0.02f));
    auto* box = fish->get_component<engine::BoxCollider>();
    EXPECT_FLOAT_EQ(box->bounciness(), 0.5f);
    // The scale of -1 turns the offset 1 into -1, so the box of width 2 covers about -2 to 0.
    // Unmirrored it would cover 0 to 2 and miss this point.
    EXPECT_EQ(world().overlap_point({-1.5f, 0}), box) << "authored offset, mirrored";
    auto* zone = GameObject::find("Zone")->get_component<engine::PolygonCollider>();
    EXPECT_TRUE(zone->is_trigger());
    // The square starts at the object's position, x = 5, so this point is its centre. The query
    // lists triggers too.
    EXPECT_EQ(world().colliders_at_point({5.5f, 0.5f}), std::vector<engine::Collider*>{zone});
    EXPECT_FALSE(h.logged("error"));
}

}  // namespace
