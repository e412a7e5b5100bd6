/*
 * Builds scenes for the physics tests and records what their objects are told. make_box places a
 * box, with a body if one is asked for, and a Recorder added to the same object logs the callbacks
 * that later steps send it. world() looks its service up in the current engine, so tests create a
 * Harness before they use it.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"

namespace physics_test {

// Writes every notification its object receives as "enter Other", "begin Other", ...
class Recorder : public engine::Component {
  public:
    std::vector<std::string> events;
    std::vector<engine::Contact> contacts;
    void on_trigger_enter(engine::Collider& o) override { add("enter", o); }
    void on_trigger_stay(engine::Collider& o) override { add("stay", o); }
    void on_trigger_exit(engine::Collider& o) override { add("exit", o); }
    void on_contact_begin(const engine::Contact& c) override { add_contact("begin", c); }
    void on_contact_stay(const engine::Contact& c) override { add_contact("stay", c); }
    void on_contact_end(const engine::Contact& c) override { add_contact("end", c); }

    // Compares the word and its trailing space with the start of each event, so a match inside an
    // object's name does not count. Triggers and contacts both write "stay", so that count is the
    // sum of the two.
    int count(const std::string& what) const {
        int n = 0;
        for (const auto& e : events)
            if (e.rfind(what + " ", 0) == 0) ++n;
        return n;
    }
    void clear() {
        events.clear();
        contacts.clear();
    }

  private:
    void add(const char* what, engine::Collider& o) {
        events.push_back(std::string(what) + " " + o.game_object().name());
    }
    // Contacts go into both lists but trigger events only into events, so the indices of the two
    // lists agree only while no trigger event was recorded.
    void add_contact(const char* what, const engine::Contact& c) {
        add(what, *c.other_collider);
        contacts.push_back(c);
    }
};

// How a test object takes part in physics.
enum class Kind { none, fixed, kinematic, dynamic };

// Returns null for Kind::none, so a caller that chains on the result must pass another kind.
inline engine::Body* add_body(engine::GameObject& g, Kind kind) {
    if (kind == Kind::none) return nullptr;
    auto* body = g.add_component<engine::Body>();
    body->set_body_type(kind == Kind::dynamic     ? engine::BodyType::dynamic
                        : kind == Kind::kinematic ? engine::BodyType::kinematic
                                                  : engine::BodyType::fixed);
    // With no gravity, a dynamic body stays where it was put until a test sets a scale or a
    // velocity.
    body->set_gravity_scale(0);
    return body;
}

inline engine::GameObject* make_box(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                                    Kind kind, bool trigger = false) {
    auto* g = engine::GameObject::create(name);
    g->transform().set_position(engine::Vec3(at));
    add_body(*g, kind);
    auto* box = g->add_component<engine::BoxCollider>();
    box->set_size(size);
    box->set_trigger(trigger);
    return g;
}

inline engine::PhysicsWorld& world() {
    return engine::Engine::current().service<engine::PhysicsWorld>();
}

// A harness whose every frame runs exactly one physics step.
inline engine::testing::Harness::Options one_step_frames() {
    engine::testing::Harness::Options o;
    o.frame_dt = engine::Time::kFixedStep;
    return o;
}

}  // namespace physics_test
