#pragma once

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "tests/frontend/support/FrontDoorRun.h"

namespace level_test {

using nlohmann::json;

// A headless run of a small level fixture: the fixture's objects, with a main camera at the
// origin (10 units high on a 16:9 screen) unless it brings its own; taps are given at world
// points.
class LevelRun : public front_test::FrontDoorRun {
  public:
    LevelRun() : FrontDoorRun("en", Options()) {}

    // The harness settings of a level run: the packaged data, or the folder named by
    // DINOSEA_LEVEL_ASSETS (a changed copy, for the breakage list).
    static engine::testing::Harness::Options Options() {
        engine::testing::Harness::Options o;
        if (const char* dir = std::getenv("DINOSEA_LEVEL_ASSETS"); dir && *dir) o.assets_dir = dir;
        return o;
    }

    bool load(json objects, json settings = json::object()) {
        bool has_camera = std::any_of(objects.begin(), objects.end(), [](const json& o) {
            return o.value("tag", "") == "MainCamera";
        });
        if (!has_camera) objects.insert(objects.begin(), Camera());
        if (!settings.contains("gravity")) settings["gravity"] = {0, 0};
        bool ok = h.load_scene_data("fixture", {{"settings", settings}, {"objects", objects}});
        step(2);  // the scene comes in at the end of a frame and starts on the next
        return ok;
    }

    // A fixture scene of tests/levels/data, to load as it is or after a change.
    static json Fixture(const std::string& name) {
        std::ifstream in(engine::testing::Harness::source_assets().parent_path() / "tests" /
                         "levels" / "data" / (name + ".json"));
        EXPECT_TRUE(in.good()) << "no fixture " << name;
        return in ? json::parse(in) : json{{"objects", json::array()}};
    }
    bool load_scene(const json& scene) {
        return load(scene["objects"], scene.value("settings", json::object()));
    }
    bool load_fixture(const std::string& name) { return load_scene(Fixture(name)); }

    static json Camera(engine::Vec3 at = {0, 0, -10}) {
        return {{"name", "Main Camera"},
                {"tag", "MainCamera"},
                {"position", {at.x, at.y, at.z}},
                {"components",
                 {{{"type", "Camera"}, {"fields", {{"orthographic", true}, {"size", 5}}}}}}};
    }

    engine::Vec2 screen_of(engine::Vec3 world) {
        engine::Vec3 s = engine::Camera::main()->world_to_screen(world);
        return {s.x, s.y};
    }
    void tap_world(engine::Vec3 world) { tap_at(screen_of(world)); }
    void tap_object(const std::string& path) { tap_world(object(path)->transform().position()); }

    // Starts of a clip since the run began.
    std::size_t started(const std::string& clip) { return starts_of(clip); }
};

// A box zone with a body of its own kind; `extra` components are appended.
inline json Zone(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                 json extra = json::array(), const std::string& tag = "") {
    json comps = {
        {{"type", "Body"}, {"fields", {{"body_type", "Kinematic"}}}},
        {{"type", "BoxCollider"}, {"fields", {{"size", {size.x, size.y}}, {"is_trigger", true}}}}};
    for (auto& c : extra) comps.push_back(c);
    json o = {{"name", name}, {"position", {at.x, at.y}}, {"components", comps}};
    if (!tag.empty()) o["tag"] = tag;
    return o;
}

// A body that drifts at a fixed velocity through the fixture, tagged as the steered character.
inline json Swimmer(engine::Vec2 at, engine::Vec2 velocity, const std::string& tag = "Player") {
    return {{"name", "Swimmer"},
            {"tag", tag},
            {"position", {at.x, at.y}},
            {"components",
             {{{"type", "Body"},
               {"fields", {{"body_type", "Kinematic"}, {"velocity", {velocity.x, velocity.y}}}}},
              {{"type", "CircleCollider"}, {"fields", {{"radius", 0.3}}}}}}};
}

}  // namespace level_test
