/*
 * Checks calls that a component schedules on itself by method name. The test component notes each
 * call it receives, and the harness moves game time so the tests can count calls at chosen
 * moments. Covered are single and repeating calls, cancelling, pausing, destruction and names that
 * do not exist. Run lengths stop between due times, so frame rounding does not change the counts.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/Harness.h"

using engine::GameObject;
using engine::testing::Harness;

namespace {

class Caller : public engine::Component {
  public:
    std::vector<std::string> calls;
    void Blink() { calls.push_back("Blink"); }
    void Yawn() { calls.push_back("Yawn"); }
};

}  // namespace

// invoke takes a string, so a method can be called this way once it is listed here under that
// name.
ENGINE_COMPONENT(Caller) {
    t.method("Blink", &Caller::Blink);
    t.method("Yawn", &Caller::Yawn);
}

namespace {

// Steps once so the component's first frame is over before a test schedules anything; delays then
// count from a settled point.
Caller* make_caller(Harness& h) {
    auto* c = GameObject::create("caller")->add_component<Caller>();
    h.step();
    return c;
}

long count(const Caller& c, const std::string& name) {
    return std::count(c.calls.begin(), c.calls.end(), name);
}

}  // namespace

TEST(NamedCalls, DelayedAndRepeatingOnGameTime) {
    Harness h;
    auto* c = make_caller(h);
    c->invoke("Blink", 0.5f);
    // First call after 0.2 s, then one each 0.3 s: 0.2, 0.5, 0.8, 1.1.
    c->invoke_repeating("Yawn", 0.2f, 0.3f);
    h.run_for(0.45f);
    EXPECT_EQ(count(*c, "Blink"), 0);
    EXPECT_EQ(count(*c, "Yawn"), 1);  // 0.2
    h.run_for(0.6f);                  // to 1.05 s: Yawn at 0.5 and 0.8
    EXPECT_EQ(count(*c, "Blink"), 1);
    EXPECT_EQ(count(*c, "Yawn"), 3);
    // A repeating call stays pending after it fires, while a single one is gone once it has run.
    EXPECT_TRUE(c->is_invoking("Yawn"));
    EXPECT_FALSE(c->is_invoking("Blink"));
}

TEST(NamedCalls, CancelByNameStopsBothKindsAndOnlyThatName) {
    Harness h;
    auto* c = make_caller(h);
    c->invoke("Blink", 0.5f);
    // A second call under the same name does not replace the first; both are pending, and the
    // cancel below must remove both.
    c->invoke("Blink", 0.7f);
    c->invoke_repeating("Blink", 0.1f, 0.1f);
    c->invoke("Yawn", 0.5f);
    c->cancel_invoke("Blink");
    EXPECT_FALSE(c->is_invoking("Blink"));
    EXPECT_TRUE(c->is_invoking("Yawn"));
    // Long enough for each cancelled call to have come due, so a leftover would show up in the
    // list.
    h.run_for(1.0f);
    EXPECT_EQ(c->calls, std::vector<std::string>{"Yawn"});
}

TEST(NamedCalls, RunWhileInactiveStopAtScaleZeroAndDieWithTheComponent) {
    Harness h;
    auto* c = make_caller(h);
    c->invoke("Blink", 0.2f);
    // Deactivation leaves scheduled calls alone, unlike routines, which end with it.
    c->game_object().set_active(false);
    h.run_for(0.3f);
    EXPECT_EQ(count(*c, "Blink"), 1);

    engine::Time::set_scale(0);
    c->invoke("Yawn", 0.1f);
    // A second of running adds no game time at scale 0, so the 0.1 s delay never elapses.
    h.run_for(1.0f);
    EXPECT_EQ(count(*c, "Yawn"), 0);
    // Game time must flow again, or the calls below would never come due and the destruction check
    // would prove nothing.
    engine::Time::set_scale(1);

    c->invoke_repeating("Blink", 0.1f, 0.1f);
    GameObject::destroy(&c->game_object());
    h.run_for(0.5f);  // must not call into the destroyed component
}

TEST(NamedCalls, UnknownMethodIsReportedOnce) {
    Harness h;
    auto* c = make_caller(h);
    // Comes due about ten times in the second below, so one warning shows that the failure is not
    // repeated.
    c->invoke_repeating("Sneeze", 0.1f, 0.1f);
    h.run_for(1.0f);
    EXPECT_EQ(h.count_logged(engine::LogKind::Warning), 1u);
    EXPECT_TRUE(h.logged("Sneeze"));
}
