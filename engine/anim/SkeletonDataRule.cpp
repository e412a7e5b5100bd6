// Packaged scenes and templates may only name skeletons and clips that exist, so a misspelt
// animation is a build fault rather than a warning during play.
#include <string>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {

using nlohmann::json;

// A missing key, a value that is not text and fields that are not an object all give an empty
// string, which callers take as not set. The key is looked for first because indexing a const json
// object with an absent key is undefined.
std::string text_field(const json& fields, const char* key) {
    if (!fields.is_object() || !fields.contains(key) || !fields[key].is_string()) return {};
    return fields[key].get<std::string>();
}

void check_component(const json& c, const std::string& file, const std::string& path,
                     std::vector<DataError>& errors) {
    if (!c.is_object() || c.value("type", std::string()) != "SkeletonAnimation") return;
    const json fields = c.value("fields", json::object());
    std::string skeleton_name = text_field(fields, "skeleton");
    std::string animation = text_field(fields, "animation");
    // Without a skeleton there is nothing to look the animation up in, so an animation given alone
    // is not reported.
    if (skeleton_name.empty()) return;
    // The library remembers failures as well, so a bad skeleton is read once, yet each component
    // that names it gets its own error.
    auto skeleton = Engine::current().service<SkeletonLibrary>().find(skeleton_name);
    if (!skeleton) {
        errors.push_back({file, path,
                          "SkeletonAnimation.skeleton: no sound skeleton \"" + skeleton_name +
                              "\" in Resources/Animations/"});
    } else if (!animation.empty() && !skeleton->find_clip(animation)) {
        errors.push_back({file, path,
                          "SkeletonAnimation.animation: no animation \"" + animation +
                              "\" in skeleton \"" + skeleton_name + "\""});
    }
}

// Checks an object's components, then its children, building the path on the way down: a child
// "arm" of "body" is reported as "body/arm".
void check_object(const json& object, const std::string& file, const std::string& parent_path,
                  std::vector<DataError>& errors) {
    if (!object.is_object()) return;
    std::string name = object.value("name", std::string());
    std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    if (object.contains("components") && object["components"].is_array())
        for (const json& c : object["components"]) check_component(c, file, path, errors);
    if (object.contains("children") && object["children"].is_array())
        for (const json& child : object["children"]) check_object(child, file, path, errors);
}

// Data with an "objects" array is checked root by root; anything else is taken as a single object,
// and check_object ignores it if it is not one.
void check_file(const json& data, const std::string& file, std::vector<DataError>& errors) {
    if (data.is_object() && data.contains("objects") && data["objects"].is_array()) {
        for (const json& root : data["objects"]) check_object(root, file, "", errors);
    } else {
        check_object(data, file, "", errors);
    }
}

// The initialiser runs at program start for its side effect, adding the rule without a call from
// elsewhere. Nothing reads the variable.
[[maybe_unused]] const bool registered = [] {
    DataCheck::add_rule(check_file);
    return true;
}();

}  // namespace
}  // namespace engine
