/*
 * Gives tests a component that turns lifecycle callbacks into text they can compare as a list. The
 * hooks pass through one private helper into a journal shared by all instances, so entries from
 * different objects keep their relative order.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace test_support {

// Writes "<object>.<hook>" into a shared journal for every lifecycle hook it receives.
class HookRecorder : public engine::Component {
  public:
    // One list for the whole process: it outlives each test, so clear it before recording.
    static std::vector<std::string>& journal() {
        static std::vector<std::string> j;
        return j;
    }
    std::string label;

    void on_create() override { note("create"); }
    void on_enable() override { note("enable"); }
    void on_start() override { note("start"); }
    void on_physics_step() override {
        // Off by default, so order tests see no per-step entries.
        if (record_steps) note("step");
    }
    void on_frame() override {
        if (record_steps) note("frame");
    }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
    bool record_steps = false;

  private:
    void note(const char* hook) {
        // A non-empty label replaces the object's name: object "X" without one gives "X.create".
        journal().push_back((label.empty() ? game_object().name() : label) + "." + hook);
    }
};

}  // namespace test_support
