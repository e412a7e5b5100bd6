#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Time.h"
#include "engine/testing/Harness.h"
#include "support/CharacterRun.h"
#include "tests/levels/support/LevelRun.h"

namespace level_test {

// A run of a level fixture with a steered character, which also tells when things happened.
class FixtureRun : public test_support::CharacterRun {
  public:
    FixtureRun(const std::string& name, const nlohmann::json& scene) : CharacterRun(name, scene) {}
    explicit FixtureRun(const std::string& name) : FixtureRun(name, LevelRun::Fixture(name)) {}

    // One frame of the harness, with a little room for rounding.
    static constexpr double kFrame = 1.0 / 60 + 1e-6;

    // Steps until `done` holds; the game time then, or none within `max_seconds`.
    std::optional<double> when(const std::function<bool()>& done, float max_seconds) {
        if (run_until(done, max_seconds)) return engine::Time::now();
        return std::nullopt;
    }
    // The game time at which `clip` next starts.
    std::optional<double> when_started(const std::string& clip, float max_seconds) {
        std::size_t before = starts_of(clip);
        return when([&] { return starts_of(clip) > before; }, max_seconds);
    }
};

}  // namespace level_test
