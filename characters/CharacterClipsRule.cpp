// A character's skeleton must hold every clip its controller plays, including the variants a
// scene or template lists, so a missing clip is a build fault rather than a still character.
#include <string>

#include "characters/CharacterClips.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Engine.h"

namespace dinosea {
namespace {

using nlohmann::json;

// Finds the first component of the given type. The pointer leads into the object's own array, so
// it holds as long as that JSON is neither changed nor destroyed; null means no such component or
// no component array.
const json* component_of(const json& object, const std::string& type) {
    if (!object.contains("components") || !object["components"].is_array()) return nullptr;
    for (const json& c : object["components"])
        if (c.is_object() && c.value("type", std::string()) == type) return &c;
    return nullptr;
}

// The skeleton named on the object or, failing that, on the first child that has one.
std::string skeleton_in(const json& object) {
    // A SkeletonAnimation that names no skeleton does not end the search: control falls through to
    // the children.
    if (const json* s = component_of(object, "SkeletonAnimation")) {
        const json fields = s->value("fields", json::object());
        if (fields.contains("skeleton") && fields["skeleton"].is_string())
            return fields["skeleton"].get<std::string>();
    }
    if (object.contains("children") && object["children"].is_array())
        for (const json& child : object["children"])
            if (child.is_object()) {
                // Depth first and in child order, so a skeleton deep under the first child wins
                // over one directly on the second child.
                std::string found = skeleton_in(child);
                if (!found.empty()) return found;
            }
    return {};
}

// Collects the clips a component must find in its skeleton. An empty result means the type is not
// a checked controller, and the caller then skips the component.
std::vector<std::string> clips_wanted(const std::string& type, const json& fields) {
    std::vector<std::string> wanted;
    if (type == "TurtleFllower") {
        // A missing or non-integer sceneIndex counts as kind 0, so such a companion is checked
        // against the clips of that kind.
        int kind = fields.contains("sceneIndex") && fields["sceneIndex"].is_number_integer()
                       ? fields["sceneIndex"].get<int>()
                       : 0;
        return CharacterClips::follower_clips(kind);
    }
    auto it = CharacterClips::by_controller().find(type);
    if (it == CharacterClips::by_controller().end()) return wanted;
    // Copies the row, so the names appended below do not alter the shared table. Lists from data
    // add to the clips named in code and do not replace them: swimOtherAnim set to two names makes
    // the result two entries longer.
    wanted = it->second;
    auto lists = CharacterClips::variant_fields().find(type);
    if (lists != CharacterClips::variant_fields().end())
        for (const std::string& field : lists->second)
            if (fields.contains(field) && fields[field].is_array())
                for (const json& name : fields[field])
                    if (name.is_string()) wanted.push_back(name.get<std::string>());
    return wanted;
}

// Checks one object and then its children, adding one error per missing clip, so a single run
// shows the whole list for a skeleton.
void check_object(const json& object, const std::string& file, const std::string& parent_path,
                  std::vector<engine::DataError>& errors) {
    if (!object.is_object()) return;
    std::string name = object.value("name", std::string());
    // Builds the path shown in the error: a child "body" under a root "croc" becomes "croc/body".
    std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    if (object.contains("components") && object["components"].is_array()) {
        for (const json& c : object["components"]) {
            if (!c.is_object()) continue;
            std::string type = c.value("type", std::string());
            std::vector<std::string> wanted = clips_wanted(type, c.value("fields", json::object()));
            if (wanted.empty()) continue;
            // Searches from the object that carries the controller downwards; a skeleton on a
            // parent is not considered.
            std::string skeleton_name = skeleton_in(object);
            if (skeleton_name.empty()) continue;  // a copy that keeps its template's skeleton
            auto skeleton =
                engine::Engine::current().service<engine::SkeletonLibrary>().find(skeleton_name);
            if (!skeleton) continue;  // the skeleton rule reports it
            for (const std::string& clip : wanted)
                if (!skeleton->find_clip(clip))
                    errors.push_back({file, path,
                                      type + ": skeleton \"" + skeleton_name +
                                          "\" has no animation \"" + clip + "\""});
        }
    }
    if (object.contains("children") && object["children"].is_array())
        for (const json& child : object["children"]) check_object(child, file, path, errors);
}

// Accepts both data shapes: a file with an "objects" array is checked root by root, and anything
// else is taken as a single object.
void check_file(const json& data, const std::string& file, std::vector<engine::DataError>& errors) {
    if (data.is_object() && data.contains("objects") && data["objects"].is_array()) {
        for (const json& root : data["objects"]) check_object(root, file, "", errors);
    } else {
        check_object(data, file, "", errors);
    }
}

// The initialiser runs during static initialisation and adds the rule; the bool exists just to
// give it a place to run. No other code refers to this constant, so the object file has to be
// linked in for the check to take part.
[[maybe_unused]] const bool registered = [] {
    engine::DataCheck::add_rule(check_file);
    return true;
}();

}  // namespace
}  // namespace dinosea
