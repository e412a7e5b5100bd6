// What every scene of a story level must hold, so a new level that forgets one fails the build
// instead of leaving the child without a way out or the level without its analytics: the back
// key, the home button, the scene's analytics, the main camera and, where a character's head
// zone reads it, the waterline zone "waterColl".
#include <filesystem>
#include <string>
#include <string_view>

#include "characters/HeadCrossing.h"
#include "engine/core/DataCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace dinosea {
namespace {

// Story-level scenes are named "s_" and the level's number: "s_1intro", "s_1din", "s_1exp".
bool is_level_scene(std::string_view name) {
    return name.size() > 2 && name.starts_with("s_") && name[2] >= '1' && name[2] <= '9';
}

bool has_component(const engine::Scene& scene, std::string_view type) {
    bool found = false;
    scene.for_each_object([&](engine::GameObject& g) {
        for (engine::Component* c : g.components())
            if (c->type_info() && c->type_info()->name == type) found = true;
    });
    return found;
}

bool has_main_camera(const engine::Scene& scene) {
    bool found = false;
    scene.for_each_object([&](engine::GameObject& g) {
        if (g.compare_tag("MainCamera") && g.get_component<engine::Camera>()) found = true;
    });
    return found;
}

bool has_object_named(const engine::Scene& scene, std::string_view name) {
    bool found = false;
    scene.for_each_object([&](engine::GameObject& g) { found = found || g.name() == name; });
    return found;
}

// Writes references only as "set" or null: enough to tell whether a field names an object.
class SetOrNot : public engine::FieldContext {
  public:
    engine::GameObject* resolve_object(const nlohmann::json&) override { return nullptr; }
    std::shared_ptr<const engine::Template> resolve_template(const std::string&) override {
        return nullptr;
    }
    nlohmann::json write_object(const engine::GameObject* object) override {
        return object ? nlohmann::json("set") : nlohmann::json();
    }
    nlohmann::json write_component(const engine::Component* component) override {
        return component ? nlohmann::json("set") : nlohmann::json();
    }
};

// A character controller names its head zone in the field "headColl"; that zone swaps sea and
// air against "waterColl".
bool has_head_zone(const engine::Scene& scene) {
    bool found = false;
    SetOrNot context;
    scene.for_each_object([&](engine::GameObject& g) {
        for (engine::Component* c : g.components()) {
            const engine::TypeInfo* type = c->type_info();
            const engine::FieldInfo* head = type ? type->find_field("headColl") : nullptr;
            if (head && !head->write(*c, context).is_null()) found = true;
        }
    });
    return found;
}

void check_level_scene(const engine::Scene& scene, const std::string& file,
                       std::vector<engine::DataError>& errors) {
    if (!is_level_scene(std::filesystem::path(file).stem().string())) return;
    auto missing = [&](const std::string& what) {
        errors.push_back({file, "", "a level scene needs " + what});
    };
    if (!has_component(scene, "QuitApp"))
        missing("its back key (a copy of the template \"Front/BackKey\")");
    if (!has_component(scene, "Home"))
        missing("its home button under the UI root (a copy of \"Front/HomeButton\")");
    if (!has_component(scene, "SceneAnalyticLog"))
        missing("its analytics (an object with the component \"SceneAnalyticLog\")");
    if (!has_main_camera(scene)) missing("a camera tagged \"MainCamera\"");
    if (has_head_zone(scene) && !has_object_named(scene, HeadCrossing::kWaterZone))
        missing(std::string("the waterline zone \"") + HeadCrossing::kWaterZone +
                "\" that its characters' head zones read");
}

[[maybe_unused]] const bool registered = [] {
    engine::DataCheck::add_scene_rule(check_level_scene);
    return true;
}();

}  // namespace
}  // namespace dinosea
