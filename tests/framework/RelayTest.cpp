/*
 * Checks the event types that pass engine callbacks on to handlers. MulticastEvent is tested alone
 * for order, owners and removal, then through VisibleEvent and Collider2DEvent, whose Get returns
 * the same relay for an object each time. VoidEvent is tested with a listener named in scene data.
 * Handlers append to a vector or raise a counter, so both the order and the number of calls can be
 * compared. An object's handlers must be added before the step that should trigger them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/Harness.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/behaviours/MulticastEvent.h"
#include "framework/behaviours/VisibleEvent.h"
#include "framework/behaviours/VoidEvent.h"

using dinosea::MulticastEvent;
using dinosea::VisibleEvent;
using engine::GameObject;
using engine::testing::Harness;

namespace {

class Listener : public engine::Component {
  public:
    dinosea::VoidEvent _event;
    int clicks = 0;
    void OnClick() { ++clicks; }
};

}  // namespace

// Registers the field and the method under the names that the scene data below uses to find them.
ENGINE_COMPONENT(Listener) {
    t.field("_event", &Listener::_event);
    t.method("OnClick", &Listener::OnClick);
}

TEST(Relays, HandlersRunInOrderAndOnesWithADeadOwnerAreSkipped) {
    Harness h;
    auto* owner = GameObject::create("owner");
    MulticastEvent<int> event;
    std::vector<std::string> calls;
    event += [&](int v) { calls.push_back("first " + std::to_string(v)); };
    event.Add(owner, [&](int v) { calls.push_back("owned " + std::to_string(v)); });
    event += [&](int v) {
        calls.push_back("third " + std::to_string(v));
        // Adds to the event while it is being raised. The new handler is left out of the current
        // raise and first runs in the next one.
        event += [&](int w) { calls.push_back("late " + std::to_string(w)); };
    };
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "owned 1", "third 1"}))
        << "an added handler waits";
    GameObject::destroy_now(owner);
    calls.clear();
    event.Raise(2);
    // The second raise adds another late handler, which waits in its turn, so "late 2" appears
    // once.
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "third 2", "late 2"}));

    // Removed by its token, a handler is not called again, even later in the same raise.
    MulticastEvent<const std::string&> named;
    calls.clear();
    // Declared ahead of both handlers because the first one captures it by reference; it receives
    // its real token only when the second handler is added.
    MulticastEvent<const std::string&>::Token second = 0;
    named.Add([&](const std::string& s) {
        calls.push_back("a " + s);
        // Runs before b in the first raise, so b is not called even once. In the second raise the
        // token is already gone and removing it again changes nothing.
        named.Remove(second);
    });
    second = named.Add([&](const std::string& s) { calls.push_back("b " + s); });
    named.Raise("x");
    named.Raise("y");
    EXPECT_EQ(calls, (std::vector<std::string>{"a x", "a y"}));
}

TEST(Relays, OneVisibilityRelayPerObjectAndSilenceOnceQuitting) {
    Harness h;
    auto* go = GameObject::create("fish");
    VisibleEvent* a = VisibleEvent::Get(go);
    EXPECT_EQ(VisibleEvent::Get(go), a);
    EXPECT_EQ(go->get_components<VisibleEvent>().size(), 1u);
    int shown = 0, hidden = 0;
    a->Event_BecameVisible += [&] { ++shown; };
    VisibleEvent::Get(go)->Event_BecameInvisible += [&] { ++hidden; };
    a->on_became_visible();
    a->on_became_invisible();
    // After this request the relay stays silent, so the second call to on_became_invisible leaves
    // hidden at 1.
    h.engine().request_quit();
    a->on_became_invisible();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 1);
}

TEST(Relays, AVoidEventCallsTheListenersSetUpInData) {
    Harness h;
    // Both objects carry a Listener, but only Button has an entry in _event, and that entry points
    // at Target. The click must therefore be counted on Target and not on the object that raises
    // it.
    h.load_scene_data("s", {{"objects",
                             {{{"name", "Target"}, {"components", {{{"type", "Listener"}}}}},
                              {{"name", "Button"},
                               {"components",
                                {{{"type", "Listener"},
                                  {"fields",
                                   {{"_event",
                                     {{{"target", {{"ref", "Target"}, {"component", "Listener"}}},
                                       {"method", "OnClick"}}}}}}}}}}}}});
    auto* button = GameObject::find("Button")->get_component<Listener>();
    auto* target = GameObject::find("Target")->get_component<Listener>();
    EXPECT_EQ(button->_event.GetPersistentEventCount(), 1);
    button->_event.Invoke();
    EXPECT_EQ(target->clicks, 1);
    EXPECT_EQ(button->clicks, 0);
}

namespace {

// A fixed zone at the origin and a dynamic box floating inside it from the first step on.
struct Overlap {
    // The member initialisers create both objects before the constructor body runs, so a Harness
    // must already exist when an Overlap is built.
    GameObject* zone = GameObject::create("zone");
    GameObject* box = GameObject::create("box");
    Overlap(bool trigger) {
        zone->add_component<engine::BoxCollider>()->set_trigger(trigger);
        // The trigger box sits at the centre without gravity and so stays inside. The contact box
        // starts 0.9 higher with gravity on, which keeps it pressed against the zone.
        box->transform().set_position({0, trigger ? 0.0f : 0.9f, 0});
        auto* body = box->add_component<engine::Body>();
        body->set_gravity_scale(trigger ? 0.0f : 1.0f);
        box->add_component<engine::BoxCollider>();
    }
};

}  // namespace

TEST(Relays, TriggerHandlersGetTheRelaysObjectInOrderAndStayEveryStep) {
    Harness h;
    Overlap o(true);
    // Taken before the first step, so the handlers are in place when the overlap begins.
    dinosea::Collider2DEvent* relay = dinosea::Collider2DEvent::Get(o.zone);
    EXPECT_EQ(dinosea::Collider2DEvent::Get(o.zone), relay) << "one relay per object";
    std::vector<std::string> calls;
    int stays = 0;
    auto* listener = GameObject::create("listener");
    relay->Event_TriggerEnter2D += [&](GameObject* go, engine::Collider& other) {
        calls.push_back("first " + go->name() + " " + other.game_object().name());
    };
    dinosea::Collider2DEvent::Get(o.zone)->Event_TriggerEnter2D.Add(
        listener,
        [&](GameObject* go, engine::Collider&) { calls.push_back("second " + go->name()); });
    relay->Event_TriggerStay2D += [&](GameObject*, engine::Collider&) { ++stays; };
    h.run_for(0.2f);  // ten physics steps
    EXPECT_EQ(calls, (std::vector<std::string>{"first zone box", "second zone"}));
    // The enter event uses up part of the ten physics steps, so eight stays are enough to show one
    // per step.
    EXPECT_GE(stays, 8);

    GameObject::destroy(listener);
    calls.clear();
    // The box has to leave for some physics steps first: only after the overlap has ended does
    // coming back count as a new enter.
    o.box->transform().set_position({0, 5, 0});
    h.run_for(0.1f);
    o.box->transform().set_position({0, 0, 0});
    h.run_for(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"first zone box"}))
        << "a dead owner's handler is skipped";
}

TEST(Relays, ContactHandlersGetTheContactRecord) {
    Harness h;
    Overlap o(false);
    std::vector<std::string> calls;
    auto* relay = dinosea::Collider2DEvent::Get(o.zone);
    // go is the object that carries the relay, while the record names the other side of the
    // contact.
    relay->Event_ColliderEnter2D += [&](GameObject* go, const engine::Contact& c) {
        calls.push_back("enter " + go->name() + " " + c.other_object->name());
    };
    relay->Event_ColliderStay2D += [&](GameObject*, const engine::Contact&) {
        // Keeps only the first stay, so the list does not depend on the number of steps. A stay
        // that came before the enter would still show up as a wrong order.
        if (calls.size() < 2) calls.push_back("stay");
    };
    h.run_for(0.5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter zone box", "stay"}));
}
