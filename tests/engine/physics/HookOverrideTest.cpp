// Delivery leaves out components whose class keeps the empty collision hooks; these cases make
// sure nobody who does override one is left out, and that records made late still show the step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "tests/engine/physics/PhysicsTestKit.h"

namespace {

using engine::GameObject;
using physics_test::Kind;
using physics_test::make_box;
using physics_test::one_step_frames;
using physics_test::Recorder;
using physics_test::world;

// Overrides the hook where outside code cannot name it.
class PrivateListener : public engine::Component {
  public:
    int enters = 0;

  private:
    void on_trigger_enter(engine::Collider&) override { ++enters; }
};

// Inherits its override from the class between it and Component.
class InheritingListener : public Recorder {};

}  // namespace

ENGINE_COMPONENT_NAMED(PrivateListener, "HookTestPrivateListener", HookTestPrivateListener) {}

namespace {

TEST(PhysicsHookOverrides, EveryWayOfOverridingIsTold) {
    engine::testing::Harness h(one_step_frames());
    make_box("Zone", {0, 0}, {4, 4}, Kind::none, true);
    GameObject* visitor = make_box("Visitor", {0, 0}, {1, 1}, Kind::dynamic);
    auto* by_name =
        static_cast<PrivateListener*>(visitor->add_component("HookTestPrivateListener"));
    auto* by_type = visitor->add_component<PrivateListener>();
    auto* inheriting = visitor->add_component<InheritingListener>();
    ASSERT_NE(by_name, nullptr);
    h.step(1);
    EXPECT_EQ(by_name->enters, 1) << "made from its registered name";
    EXPECT_EQ(by_type->enters, 1) << "made from its class";
    EXPECT_EQ(inheriting->events, std::vector<std::string>{"enter Zone"});
}

// On its first stay, speeds the centre box up and starts listening on the other wall.
class Meddler : public engine::Component {
  public:
    engine::Body* centre = nullptr;
    GameObject* other_wall = nullptr;
    void on_contact_stay(const engine::Contact&) override {
        if (other_wall->get_component<Recorder>()) return;
        centre->set_velocity({50, 0});
        other_wall->add_component<Recorder>();
    }
};

TEST(PhysicsHookOverrides, ARecordMadeAfterAnEarlierHandlerChangedTheWorldShowsTheStep) {
    engine::testing::Harness h(one_step_frames());
    world().set_gravity({0, 0});
    GameObject* centre = make_box("Centre", {0, 0}, {1, 1}, Kind::dynamic);
    GameObject* right = make_box("Right", {1, 0}, {1, 1}, Kind::none);
    GameObject* left = make_box("Left", {-1, 0}, {1, 1}, Kind::none);
    auto* meddler = right->add_component<Meddler>();
    meddler->centre = centre->get_component<engine::Body>();
    meddler->other_wall = left;
    h.step(2);  // begin, then the stay in which the meddler acts before the left pair's turn
    auto* late = left->get_component<Recorder>();
    ASSERT_NE(late, nullptr);
    ASSERT_EQ(late->events, std::vector<std::string>{"stay Centre"});
    const engine::Contact& c = late->contacts.front();
    ASSERT_GT(c.point_count, 0);
    EXPECT_NEAR(c.points[0].point.x, -0.5f, 1e-2);
    EXPECT_NEAR(c.points[0].normal.x, 1, 1e-4);
    EXPECT_LT(std::fabs(c.relative_velocity.x), 1) << "the centre's speed as the step left it";
}

}  // namespace
