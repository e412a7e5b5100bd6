/*
 * Drives bodies through the test harness in fixed 0.02 s steps and compares the motion with values
 * worked out by hand. A typical case writes to a body or its transform, steps the harness, then
 * reads the result back, because forces and moves show up only after a step. The fixture cases
 * share a weightless box of mass 2, while the later tests build their own scenes. Those cover
 * frozen bodies, type changes, parented bodies and mass taken from colliders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/physics/PhysicsTestKit.h"

using namespace physics_test;
using engine::Body;
using engine::ForceMode;
using engine::GameObject;
using engine::Vec2;

namespace {

struct BodyFixture : ::testing::Test {
    // The expected numbers rely on each frame running exactly one physics step, so h.step(50) is
    // one second.
    engine::testing::Harness h{one_step_frames()};
    GameObject* g = nullptr;
    Body* body = nullptr;
    void SetUp() override {
        // Without gravity, a change in velocity comes only from what the test itself applies.
        world().set_gravity({0, 0});
        g = make_box("Puck", {0, 0}, {1, 1}, Kind::dynamic);
        body = g->get_component<Body>();
        // Differs from the mass of 1 that a unit box gets from its area, so a formula that forgets
        // to divide by mass fails.
        body->set_mass(2);
    }
};

// A force is scaled by the step, 100 * 0.02 / 2 = 1, while an impulse is not, 3 / 2 = 1.5.
TEST_F(BodyFixture, ForceActsOverOneStepAndImpulseAtOnce) {
    struct Case {
        ForceMode mode;
        Vec2 push;
        float expected_vx;  // after one step, mass 2
    } cases[] = {{ForceMode::force, {100, 0}, 100 * 0.02f / 2},
                 {ForceMode::impulse, {3, 0}, 3.0f / 2}};
    for (const Case& c : cases) {
        // The body is shared by both cases; without this reset the impulse case would start at 1
        // and end at 2.5.
        body->set_velocity({0, 0});
        body->add_force(c.push, c.mode);
        h.step(1);
        EXPECT_NEAR(body->velocity().x, c.expected_vx, 1e-4) << static_cast<int>(c.mode);
    }
}

TEST_F(BodyFixture, VelocityWriteAfterAForceKeepsTheForce) {
    body->add_force({100, 0});
    body->set_velocity({0, 0});  // a script stopping the body in the same step
    h.step(1);
    EXPECT_NEAR(body->velocity().x, 1.0f, 1e-4);
}

TEST_F(BodyFixture, TorqueAndSpinAreInDegrees) {
    float inertia_deg = 0;  // degree-based: a torque T adds T * dt / I degrees per second
    {
        body->add_torque(90);
        h.step(1);
        inertia_deg = 90 * 0.02f / body->angular_velocity();
    }
    // A 1 x 1 box of mass 2 has inertia m (w^2 + h^2) / 12 = 1/3.
    EXPECT_NEAR(inertia_deg, 1.0f / 3.0f, 1e-3);
    body->set_angular_velocity(0);
    body->set_angular_velocity(90);
    // The torque step has already turned the box by about 0.1 degrees, which the 0.5 tolerance
    // absorbs.
    h.step(50);  // one second
    EXPECT_NEAR(g->transform().rotation(), 90, 0.5);
}

TEST_F(BodyFixture, ForceAwayFromTheCentreAlsoTurns) {
    // The lever arm (0.5, 0) and the force (0, 10) give a torque of 0.5 * 10 = 5, positive and so
    // counter-clockwise. The linear push is the same as for a force at the centre.
    body->add_force_at({0, 10}, {0.5f, 0});
    h.step(1);
    EXPECT_GT(body->angular_velocity(), 0);
    EXPECT_NEAR(body->velocity().y, 10 * 0.02f / 2, 1e-4);
}

TEST_F(BodyFixture, TransformWritesTeleportAndKeepVelocity) {
    body->set_velocity({1, 0});
    h.step(1);
    g->transform().set_position({10, 5, 3});
    g->transform().set_rotation(45);
    h.step(1);
    // The teleport replaces the position reached in the first step, then the kept velocity adds 1
    // * 0.02.
    EXPECT_NEAR(body->position().x, 10.02f, 1e-4);
    EXPECT_NEAR(body->position().y, 5, 1e-4);
    EXPECT_NEAR(body->rotation(), 45, 1e-3);
    EXPECT_NEAR(g->transform().position().z, 3, 1e-6) << "depth is the object's own";
    EXPECT_NEAR(body->velocity().x, 1, 1e-4);
}

TEST_F(BodyFixture, KinematicMovePositionArrivesInOneStepAndStops) {
    body->set_body_type(engine::BodyType::kinematic);
    body->move_position({0.5f, -0.25f});
    h.step(1);
    EXPECT_NEAR(g->transform().position().x, 0.5f, 1e-4);
    EXPECT_NEAR(g->transform().position().y, -0.25f, 1e-4);
    // Covering 0.5 in one step takes a speed of 25. If that speed outlived the step, the box would
    // be at 1.0 now.
    h.step(1);
    EXPECT_NEAR(g->transform().position().x, 0.5f, 1e-4);
}

// One body takes every bad value in turn, three per setter, and must keep moving as if none had
// been written. A new setter needs only a row in the table.
TEST_F(BodyFixture, NonFiniteValuesAreRefusedWithAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        void (*write)(Body&, float bad);
    } cases[] = {
        {"velocity",
         [](Body& b, float x) {
             b.set_velocity({x, 0});
         }},
        {"angular velocity", [](Body& b, float x) { b.set_angular_velocity(x); }},
        {"mass", [](Body& b, float x) { b.set_mass(x); }},
        {"linear drag", [](Body& b, float x) { b.set_linear_drag(x); }},
        {"angular drag", [](Body& b, float x) { b.set_angular_drag(x); }},
        {"gravity scale", [](Body& b, float x) { b.set_gravity_scale(x); }},
        {"force",
         [](Body& b, float x) {
             b.add_force({0, x}, ForceMode::impulse);
         }},
        {"force at",
         [](Body& b, float x) {
             // Here the point of attack is bad and the force is finite, so checking the force
             // alone is not enough.
             b.add_force_at({1, 0}, {x, 0});
         }},
        {"torque", [](Body& b, float x) { b.add_torque(x, ForceMode::impulse); }},
        {"move target",
         [](Body& b, float x) {
             b.move_position({x, 0});
         }},
    };
    // Gravity and a sideways velocity give the body visible motion, so a refused write that also
    // stopped or reset it would be noticed.
    world().set_gravity({0, -10});
    body->set_gravity_scale(1);
    body->set_velocity({1, 0});
    h.step(1);
    for (const Case& c : cases)
        for (float bad : {nan, inf, -inf}) {
            // Clearing first makes the count belong to this write alone: one warning, neither
            // silence nor a repeat.
            h.clear_log();
            c.write(*body, bad);
            EXPECT_EQ(h.count_logged(engine::LogKind::Warning), 1u) << c.name << " " << bad;
            // Forces and move targets take effect in the step, so a bad value that slipped through
            // would surface only afterwards.
            h.step(1);
            Vec2 p = body->position(), v = body->velocity();
            // Stops the test at once, because a non-finite state would stay in the shared body and
            // fail every later case too.
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(v.x) &&
                        std::isfinite(v.y) && std::isfinite(body->angular_velocity()) &&
                        std::isfinite(body->mass()))
                << c.name << " " << bad;
            EXPECT_GT(v.x, 0.5f) << c.name << ": the body goes on as before";
            EXPECT_LT(v.y, 0.0f) << c.name << ": gravity still pulls it";
        }
}

TEST(BodyConstraints, FrozenBodyHoldsStillYetKeepsTouching) {
    using engine::Constraints;
    engine::testing::Harness h(one_step_frames());
    GameObject* zone = make_box("Zone", {0, 0}, {4, 4}, Kind::none, true);
    auto* zone_seen = zone->add_component<Recorder>();
    // The floor's top is at -1 + 0.5 = -0.5, exactly the underside of the frozen box, so the two
    // touch without overlapping.
    GameObject* floor = make_box("Floor", {0, -1}, {4, 1}, Kind::none);
    auto* floor_seen = floor->add_component<Recorder>();
    GameObject* g = make_box("Frozen", {0, 0}, {1, 1}, Kind::dynamic);
    auto* body = g->get_component<Body>();
    body->set_gravity_scale(1);
    body->set_constraints(Constraints::freeze_all);
    // Set after freezing, so the constraint has to hold against a later velocity write as well.
    body->set_angular_velocity(90);
    h.step(100);
    EXPECT_NEAR(g->transform().position().y, 0, 1e-4) << "gravity cancelled";
    EXPECT_NEAR(g->transform().rotation(), 0, 1e-3);
    EXPECT_EQ(body->body_type(), engine::BodyType::dynamic);
    EXPECT_TRUE(body->is_sleeping()) << "held still, it rests";
    // The first of the 100 steps reports the begin and the other 99 a stay, even though the body
    // is asleep.
    EXPECT_EQ(zone_seen->count("stay"), 99) << "and still stays every step";
    EXPECT_EQ(floor_seen->count("begin"), 1);
    EXPECT_EQ(floor_seen->count("stay"), 99);

    g->transform().set_position({0.5f, 0, 0});  // scripts still move a frozen body
    h.step(1);
    EXPECT_NEAR(g->transform().position().x, 0.5f, 1e-4);

    body->set_constraints(Constraints::none);
    body->set_velocity({3, 0});
    h.step(10);
    // Ten steps at speed 3 cover at most 0.6, from 0.5 to 1.1; the lower bound leaves room for
    // some slowing.
    EXPECT_GT(g->transform().position().x, 0.8f) << "released, it moves again";
}

// The body keeps its identity and settings across the change: the gravity scale set while it was
// fixed makes it fall once dynamic.
TEST(BodyTypes, ReTypingAtRunTimeChangesWhatMoves) {
    engine::testing::Harness h(one_step_frames());
    GameObject* g = make_box("Box", {0, 0}, {1, 1}, Kind::fixed);
    auto* body = g->get_component<Body>();
    body->set_gravity_scale(1);
    h.step(10);
    EXPECT_NEAR(g->transform().position().y, 0, 1e-6);
    body->set_body_type(engine::BodyType::dynamic);
    h.step(10);
    EXPECT_LT(g->transform().position().y, -0.05f);
    EXPECT_NEAR(body->mass(), 1, 1e-4) << "density 1 x unit area";
}

}  // namespace

namespace {

TEST(BodyHierarchy, KinematicChildFollowsItsMovingParent) {
    engine::testing::Harness h(one_step_frames());
    world().set_gravity({0, 0});
    GameObject* boat = make_box("Boat", {0, 0}, {2, 1}, Kind::dynamic);
    GameObject* mast = GameObject::create("Mast", boat);
    mast->transform().set_local_position({0, 2, 0});
    add_body(*mast, Kind::kinematic);
    mast->add_component<engine::CircleCollider>();
    boat->get_component<Body>()->set_velocity({1, 0});
    h.step(50);
    // The mast gets no velocity of its own. The boat covers 50 * 0.02 * 1 = 1, and the tolerance
    // of 0.03 allows the child to trail by one 0.02 step.
    EXPECT_NEAR(mast->transform().position().x, 1, 0.03f);
    EXPECT_NEAR(mast->get_component<Body>()->position().x, 1, 0.03f);
    // Queries must see the moved collider too. The boat reaches only up to y = 0.5, so it cannot
    // be what is found at y = 2.
    EXPECT_EQ(world().overlap_point({1, 2}), mast->get_component<engine::Collider>());
}

}  // namespace

namespace {

// The mass follows the colliders as they come and go, in one go for a whole batch: the
// colliders' area by default, the set mass once one is set.
TEST(BodyMass, FollowsItsCollidersAsTheyComeAndGo) {
    for (bool set_mass : {false, true}) {
        SCOPED_TRACE(set_mass ? "set mass" : "mass from the colliders");
        engine::testing::Harness h(one_step_frames());
        world().set_gravity({0, 0});
        GameObject* raft = GameObject::create("Raft");
        Body* body = add_body(*raft, Kind::dynamic);
        if (set_mass) body->set_mass(3);
        std::vector<GameObject*> planks;
        for (int i = 0; i < 40; ++i) {
            // The planks have no body of their own, so their colliders count towards the raft's:
            // 40 unit boxes at density 1 weigh 40.
            planks.push_back(GameObject::create("Plank", raft));
            planks.back()->transform().set_local_position({static_cast<float>(i), 0, 0});
            planks.back()->add_component<engine::BoxCollider>();
        }
        h.step();
        EXPECT_NEAR(body->mass(), set_mass ? 3 : 40, 1e-3);
        // Drops the mass from the colliders to 30, while a set mass stays 3. The first ten
        // pointers in the list must not be used after this.
        for (int i = 0; i < 10; ++i) GameObject::destroy(planks[static_cast<std::size_t>(i)]);
        h.step(2);
        EXPECT_NEAR(body->mass(), set_mass ? 3 : 30, 1e-3);
    }
}

}  // namespace
