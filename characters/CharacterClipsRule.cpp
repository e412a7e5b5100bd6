// A character's skeleton must hold every clip its controller plays, including the variants a
// scene or template lists, so a missing clip is a build fault rather than a still character.
#include <string>

#include "characters/CharacterClips.h"
#include "engine/anim/SkeletonLibrary.h"
#include "engine/core/DataCheck.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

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

// The skeleton named on the object or, failing that, on the first child or overridden part of a
// template copy that has one.
std::string skeleton_in(const json& object) {
    if (const json* s = component_of(object, "SkeletonAnimation")) {
        const json fields = s->value("fields", json::object());
        if (fields.contains("skeleton") && fields["skeleton"].is_string())
            return fields["skeleton"].get<std::string>();
    }
    for (const char* parts : {"children", "overrides"}) {
        if (!object.contains(parts)) continue;
        for (const json& part : object[parts])
            if (part.is_object()) {
                std::string found = skeleton_in(part);
                if (!found.empty()) return found;
            }
    }
    return {};
}

// Writes plain values only: the variant lists are lists of names.
class PlainValues : public engine::FieldContext {
  public:
    engine::GameObject* resolve_object(const json&) override { return nullptr; }
    std::shared_ptr<const engine::Template> resolve_template(const std::string&) override {
        return nullptr;
    }
    json write_object(const engine::GameObject*) override { return nullptr; }
};

// A field's value in a controller as it starts, before data sets anything.
json default_of(const std::string& type, const std::string& field) {
    const engine::TypeInfo* info = engine::TypeRegistry::instance().find(type);
    const engine::FieldInfo* f = info ? info->find_field(field) : nullptr;
    if (!f || !info->make) return nullptr;
    auto fresh = info->make();
    PlainValues context;
    return f->write(*fresh, context);
}

void add_named_clips(const std::string& type, const json& fields,
                     std::vector<std::string>& wanted) {
    auto singles = CharacterClips::clip_fields().find(type);
    if (singles != CharacterClips::clip_fields().end())
        for (const std::string& field : singles->second)
            if (fields.contains(field) && fields[field].is_string() &&
                !fields[field].get<std::string>().empty())
                wanted.push_back(fields[field].get<std::string>());
}

std::vector<std::string> clips_wanted(const std::string& type, const json& fields) {
    std::vector<std::string> wanted;
    if (type == "TurtleFllower") {
        int kind = fields.contains("sceneIndex") && fields["sceneIndex"].is_number_integer()
                       ? fields["sceneIndex"].get<int>()
                       : 0;
        wanted = CharacterClips::follower_clips(kind);
        add_named_clips(type, fields, wanted);
        return wanted;
    }
    auto it = CharacterClips::by_controller().find(type);
    if (it == CharacterClips::by_controller().end()) return wanted;
    wanted = it->second;
    auto lists = CharacterClips::variant_fields().find(type);
    if (lists != CharacterClips::variant_fields().end())
        for (const std::string& field : lists->second) {
            json list = fields.contains(field) ? fields[field] : default_of(type, field);
            if (!list.is_array()) continue;
            for (const json& name : list)
                if (name.is_string()) wanted.push_back(name.get<std::string>());
        }
    return wanted;
}

void check_component(const json& object, const json& c, const std::string& file,
                     const std::string& path, std::vector<engine::DataError>& errors) {
    std::string type = c.value("type", std::string());
    std::vector<std::string> wanted = clips_wanted(type, c.value("fields", json::object()));
    if (wanted.empty()) return;
    std::string skeleton_name = skeleton_in(object);
    if (skeleton_name.empty()) return;  // a copy that keeps its template's skeleton
    auto skeleton =
        engine::Engine::current().service<engine::SkeletonLibrary>().find(skeleton_name);
    if (!skeleton) return;  // the skeleton rule reports it
    for (const std::string& clip : wanted)
        if (!skeleton->find_clip(clip))
            errors.push_back(
                {file, path,
                 type + ": skeleton \"" + skeleton_name + "\" has no animation \"" + clip + "\""});
}

[[maybe_unused]] const bool registered = [] {
    engine::DataCheck::add_component_rule(check_component);
    return true;
}();

}  // namespace
}  // namespace dinosea
