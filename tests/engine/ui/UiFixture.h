#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"
#include "engine/ui/TapListener.h"
#include "engine/ui/UiRoot.h"
#include "engine/ui/Widget.h"

namespace ui_test {

// A headless engine with one UI root; the 1280 x 720 screen shows 1024 x 576 UI units, so one
// unit is 1.25 pixels and UI (0, 0) is the screen's middle.
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() : input(h.engine().service<engine::Input>()) {
        root_object = engine::GameObject::create("UI");
        root_object->set_layer(5);
        root = root_object->add_component<engine::UiRoot>();
    }

    // A widget of `size` UI units at `ui` under `parent` (the root by default).
    engine::Widget* widget(const std::string& name, engine::Vec2 ui, engine::Vec2 size = {100, 100},
                           int depth = 0, engine::GameObject* parent = nullptr) {
        auto* g = engine::GameObject::create(name, parent ? parent : root_object);
        g->transform().set_local_position({ui.x, ui.y, 0});
        auto* w = g->add_component<engine::Widget>();
        w->width = size.x;
        w->height = size.y;
        w->depth = depth;
        return w;
    }

    // A widget whose listener writes what it hears into `heard`.
    engine::GameObject* button(const std::string& name, engine::Vec2 ui, int depth = 0,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* g = &widget(name, ui, {100, 100}, depth, parent)->game_object();
        listen(*g);
        return g;
    }

    void listen(engine::GameObject& g) {
        auto& l = engine::TapListener::get(g);
        l.on_click += [this](engine::GameObject& o) { heard.push_back(o.name() + " click"); };
        l.on_press += [this](engine::GameObject& o, bool down) {
            heard.push_back(o.name() + (down ? " down" : " up"));
        };
    }

    engine::Vec2 screen(engine::Vec2 ui) const { return root->ui_to_screen(ui); }

    // Finger down at one UI point, up at another, a frame each.
    void tap(engine::Vec2 ui_down, engine::Vec2 ui_up, int finger = 0) {
        input.inject_touch_down(finger, screen(ui_down));
        h.step();
        input.inject_touch_up(finger, screen(ui_up));
        h.step();
    }
    void tap(engine::Vec2 ui) { tap(ui, ui); }

    engine::testing::Harness h;
    engine::Input& input;
    engine::GameObject* root_object;
    engine::UiRoot* root;
    std::vector<std::string> heard;
};

using Heard = std::vector<std::string>;

}  // namespace ui_test
