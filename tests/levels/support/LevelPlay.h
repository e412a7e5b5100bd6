#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "tests/levels/support/LevelRun.h"

namespace level_test {

// Plays the packaged level, or a fixture, the way a child does: taps, and a held finger that it
// keeps ahead of the character it steers.
class LevelPlay : public LevelRun {
  public:
    engine::Vec2 screen_of(engine::Vec3 world) {
        engine::Vec3 s = engine::Camera::main()->world_to_screen(world);
        return {std::clamp(s.x, 2.0f, static_cast<float>(engine::Camera::screen_width()) - 2),
                std::clamp(s.y, 2.0f, static_cast<float>(engine::Camera::screen_height()) - 2)};
    }
    void tap_world(engine::Vec3 world) { tap_at(screen_of(world)); }

    engine::Vec3 where(const std::string& path) {
        engine::GameObject* g = object(path);
        return g ? g->transform().position() : engine::Vec3{};
    }

    // Holds a finger on `goal` (a world point, followed on screen as the camera moves) until
    // `mover` is within `near` of it or `max_seconds` pass; true when it arrived.
    bool steer(const std::string& mover, engine::Vec3 goal, float near, float max_seconds) {
        return steer_until(mover, goal, max_seconds, [&] {
            return engine::Vec2::distance(where(mover).xy(), goal.xy()) < near;
        });
    }

    // The same, until `done` holds.
    bool steer_until(const std::string& mover, engine::Vec3 goal, float max_seconds,
                     const std::function<bool()>& done) {
        auto& input = h.engine().service<engine::Input>();
        input.inject_touch_down(0, screen_of(goal));
        step();
        double end = engine::Time::now() + max_seconds;
        bool arrived = false;
        while (engine::Time::now() < end) {
            if (!object(mover)) break;
            if (done()) {
                arrived = true;
                break;
            }
            input.inject_touch_move(0, screen_of(goal));
            step();
        }
        input.inject_touch_up(0, screen_of(goal));
        step();
        return arrived;
    }

    // Warnings and errors of the log, but for the ones the caller expects.
    std::vector<std::string> complaints(const std::vector<std::string>& expected = {}) {
        std::vector<std::string> out;
        for (const auto& m : h.log()) {
            if (m.kind == engine::LogKind::Log) continue;
            bool known = false;
            for (const auto& e : expected) known = known || m.text.find(e) != std::string::npos;
            if (!known) out.push_back(m.text);
        }
        return out;
    }
};

}  // namespace level_test
