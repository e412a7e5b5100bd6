/*
 * Checks that joints hold a load, break over their limit and cope with bodies that vanish or
 * switch off. Most cases hang a weight below the origin, where a working joint keeps it near y =
 * -1 and a lost one lets it fall well past -1.5. The hold-and-break check is a template, so hinge
 * and distance joints go through the same steps. The limit case swings a door without gravity
 * instead.
 */
#include <gtest/gtest.h>

#include "engine/physics/DistanceJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsTestKit.h"

using namespace physics_test;
using engine::GameObject;
using engine::Vec2;

namespace {

// A 1 kg weight hanging 1 m below a fixed world point under gravity 10.
struct Pendulum {
    GameObject* weight;
    engine::Joint* joint;
};

// The weight pulls with 1 * 10 = 10, so a break force of 1000 holds and one of 5 gives way. The
// joint is set up fully before the caller's first step.
template <class J>
Pendulum hang(float break_force, Vec2 anchor) {
    world().set_gravity({0, -10});
    GameObject* g = make_box("Weight", {0, -1}, {0.2f, 0.2f}, Kind::dynamic);
    auto* body = g->get_component<engine::Body>();
    body->set_gravity_scale(1);
    body->set_mass(1);
    auto* joint = g->add_component<J>();
    joint->set_anchor(anchor);
    joint->set_connected_anchor({0, 0});  // a world point without a connected body
    joint->set_break_force(break_force);
    return {g, joint};
}

// `anchor` on the weight: the pivot itself for a hinge, the weight's centre for a rod.
template <class J>
void check_joint_holds_and_breaks(Vec2 anchor) {
    {
        // Each half has its own scope, so the first harness is gone before the second is made.
        engine::testing::Harness h(one_step_frames());
        Pendulum p = hang<J>(1000, anchor);
        h.step(50);
        EXPECT_NEAR(p.weight->transform().position().y, -1, 0.02f) << "held";
        EXPECT_NEAR(p.joint->reaction_force(), 10, 0.5f);
    }
    {
        engine::testing::Harness h(one_step_frames());
        Pendulum p = hang<J>(5, anchor);
        int breaks = 0;
        float force = 0;
        // The handler runs while the joint still exists but already counts as broken.
        p.joint->add_break_handler([&](engine::Joint& j, float f) {
            ++breaks;
            force = f;
            EXPECT_TRUE(j.broken());
        });
        // The raw pointer dangles once the step removes the joint, so the reference is what can be
        // asked afterwards.
        engine::Ref<engine::Joint> ref(p.joint);
        h.step(1);
        EXPECT_EQ(breaks, 1);
        EXPECT_GT(force, 5);
        EXPECT_FALSE(ref) << "the broken joint is removed";
        h.step(25);
        EXPECT_EQ(breaks, 1);
        // Half a second of free fall drops it about 0.5 * 10 * 0.25 = 1.25, to near -2.25.
        EXPECT_LT(p.weight->transform().position().y, -1.5f) << "falls free";
    }
}

TEST(PhysicsJoints, HingeHoldsUnderItsBreakForceAndBreaksOverIt) {
    // From the centre at (0, -1) this anchor lands on the origin, where the fixed point is.
    check_joint_holds_and_breaks<engine::HingeJoint>({0, 1});
}

TEST(PhysicsJoints, DistanceJointHoldsUnderItsBreakForceAndBreaksOverIt) {
    check_joint_holds_and_breaks<engine::DistanceJoint>({0, 0});
}

TEST(PhysicsJoints, HingeLimitsStopTheSwing) {
    engine::testing::Harness h(one_step_frames());
    world().set_gravity({0, 0});
    GameObject* door = make_box("Door", {1, 0}, {2, 0.2f}, Kind::dynamic);
    auto* hinge = door->add_component<engine::HingeJoint>();
    // The door's left end, at the world origin. With no connected body the hinge angle equals the
    // door's own rotation.
    hinge->set_anchor({-1, 0});
    hinge->set_limits(-30, 30);
    // At 360 degrees per second the limit of 30 is reached in about four steps, well inside the 50
    // run here.
    door->get_component<engine::Body>()->set_angular_velocity(360);
    h.step(50);
    EXPECT_NEAR(door->transform().rotation(), 28, 3) << "stopped at the upper limit";
    EXPECT_NEAR(hinge->angle(), door->transform().rotation(), 1e-3);
}

TEST(PhysicsJoints, LosingTheConnectedBodyLeavesTheJointLoose) {
    engine::testing::Harness h(one_step_frames());
    world().set_gravity({0, -10});
    GameObject* anchor = make_box("Anchor", {0, 0}, {0.2f, 0.2f}, Kind::fixed);
    Pendulum p = hang<engine::HingeJoint>(1000, {0, 1});
    // The anchor body sits at the origin, so the connected anchor {0, 0} marks the same place as
    // before.
    p.joint->set_connected_body(anchor->get_component<engine::Body>());
    h.step(5);
    EXPECT_NEAR(p.weight->transform().position().y, -1, 0.02f);
    GameObject::destroy_now(anchor);
    h.step(25);
    EXPECT_LT(p.weight->transform().position().y, -1.5f) << "not pinned to the world instead";
}

TEST(PhysicsJoints, JointSurvivesItsBodyBeingSwitchedOffAndOn) {
    engine::testing::Harness h(one_step_frames());
    Pendulum p = hang<engine::HingeJoint>(1000, {0, 1});
    h.step(5);
    auto* body = p.weight->get_component<engine::Body>();
    body->set_enabled(false);
    h.step(1);
    body->set_enabled(true);
    // If the joint did not come back, one second of fall would take the weight to about y = -6.
    h.step(50);
    EXPECT_NEAR(p.weight->transform().position().y, -1, 0.05f);
}

}  // namespace
