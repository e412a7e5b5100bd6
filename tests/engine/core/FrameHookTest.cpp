// Each phase of the frame visits only components whose class overrides its hook; these cases
// make sure nobody who does override one is left out, however the override is written.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/Harness.h"

namespace {

// Counts the three step hooks.
class Counter : public engine::Component {
  public:
    int steps = 0, frames = 0, late = 0;
    void on_physics_step() override { ++steps; }
    void on_frame() override { ++frames; }
    void on_late_frame() override { ++late; }
};

// Inherits every override from the class between it and Component.
class InheritingCounter : public Counter {};

// Overrides where outside code cannot name the hooks.
class PrivateCounter : public engine::Component {
  public:
    int steps = 0, frames = 0, late = 0;

  private:
    void on_physics_step() override { ++steps; }
    void on_frame() override { ++frames; }
    void on_late_frame() override { ++late; }
};

}  // namespace

ENGINE_COMPONENT_NAMED(PrivateCounter, "FrameHookTestPrivateCounter", FrameHookTestPrivateCounter) {
}

namespace {

template <class C>
void expect_every_hook(const C& c, int frames, const char* how) {
    EXPECT_EQ(c.frames, frames) << how;
    EXPECT_EQ(c.late, frames) << how;
    EXPECT_GT(c.steps, 0) << how;
}

TEST(FrameHooks, EveryWayOfOverridingIsCalled) {
    engine::testing::Harness h;
    auto* g = engine::GameObject::create("Host");
    auto* plain = g->add_component<Counter>();
    auto* inheriting = g->add_component<InheritingCounter>();
    auto* hidden = g->add_component<PrivateCounter>();
    auto* by_name = static_cast<PrivateCounter*>(g->add_component("FrameHookTestPrivateCounter"));
    ASSERT_NE(by_name, nullptr);
    h.step(10);
    expect_every_hook(*plain, 10, "overridden in the class");
    expect_every_hook(*inheriting, 10, "inherited");
    expect_every_hook(*hidden, 10, "private");
    expect_every_hook(*by_name, 10, "made from its registered name");
    EXPECT_EQ(hidden->steps, plain->steps);
}

}  // namespace
