// Packaged scenes and templates may only name skeletons and clips that exist, so a misspelt
// animation is a build fault rather than a warning during play.
#include <string>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

using nlohmann::json;

// An absent key, a value of another type and a non-object all come back as an empty string, which
// the rule below reads as "not set". The contains test must come first, because operator[] on a
// const json may not be given a missing key.
std::string text_field(const json& fields, const char* key) {
    if (!fields.is_object() || !fields.contains(key) || !fields[key].is_string()) return {};
    return fields[key].get<std::string>();
}

// Adds at most one error per component: without a skeleton there are no clips to search for the
// animation.
void check_component(const json&, const json& c, const std::string& file, const std::string& path,
                     std::vector<DataError>& errors) {
    if (c.value("type", std::string()) != "SkeletonAnimation") return;
    const json fields = c.value("fields", json::object());
    std::string skeleton_name = text_field(fields, "skeleton");
    std::string animation = text_field(fields, "animation");
    if (skeleton_name.empty()) return;
    auto skeleton = Engine::current().service<SkeletonLibrary>().find(skeleton_name);
    if (!skeleton) {
        errors.push_back({file, path,
                          "SkeletonAnimation.skeleton: no sound skeleton \"" + skeleton_name +
                              "\" in Resources/Animations/"});
    } else if (!animation.empty() && !skeleton->find_clip(animation)) {
        // An empty animation never gets here, since it stands for the skeleton's own starting one.
        errors.push_back({file, path,
                          "SkeletonAnimation.animation: no animation \"" + animation +
                              "\" in skeleton \"" + skeleton_name + "\""});
    }
}

// Initialising this constant is what adds the rule; its value is not read, hence maybe_unused.
[[maybe_unused]] const bool registered = [] {
    DataCheck::add_component_rule(check_component);
    return true;
}();

}  // namespace
}  // namespace engine
