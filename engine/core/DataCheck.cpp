/*
 * Builds scenes and templates from parsed JSON without waking them, and returns the faults found
 * as DataError entries. A file's text is parsed, its objects are built into a scratch scene, and
 * then the registered rules run: first those that read the raw JSON, then, for scenes, those that
 * inspect the built objects. The three rule lists are shared by the whole process and are only
 * ever added to, so a rule sees just the files checked after it was registered. The asset walk
 * feeds each file through the same scene or template check that callers can use directly.
 */
#include "engine/core/DataCheck.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {

using nlohmann::json;

// The list lives inside the function so that it is constructed on first use. Rules may be added
// while globals are being initialised, before a global list in this file would be sure to exist.
// The two lists below work the same way.
std::vector<DataCheck::Rule>& rules() {
    static std::vector<DataCheck::Rule> r;
    return r;
}

std::vector<DataCheck::ComponentRule>& component_rules() {
    static std::vector<DataCheck::ComponentRule> r;
    return r;
}

std::vector<DataCheck::SceneRule>& scene_rules() {
    static std::vector<DataCheck::SceneRule> r;
    return r;
}

// Walks the JSON depth first, parents before children. A child "Gun" under a root "Tank" gets the
// path "Tank/Gun"; a root has no leading slash. Entries that are not objects, and lists that are
// not arrays, are passed over without an error.
void visit_object(const json& object, const std::string& file, const std::string& parent_path,
                  std::vector<DataError>& errors) {
    if (!object.is_object()) return;
    std::string name = object.value("name", std::string());
    std::string path = parent_path.empty() ? name : parent_path + "/" + name;
    if (object.contains("components") && object["components"].is_array())
        for (const json& c : object["components"])
            if (c.is_object())
                for (auto& rule : component_rules()) rule(object, c, file, path, errors);
    if (object.contains("children") && object["children"].is_array())
        for (const json& child : object["children"]) visit_object(child, file, path, errors);
}

// An "objects" array marks the data as a scene, and each entry starts its own path. Without one,
// the data itself is taken as the single root of a template.
void run_rules(const json& data, const std::string& file, std::vector<DataError>& errors) {
    for (auto& rule : rules()) rule(data, file, errors);
    if (data.is_object() && data.contains("objects") && data["objects"].is_array()) {
        for (const json& root : data["objects"]) visit_object(root, file, "", errors);
    } else {
        visit_object(data, file, "", errors);
    }
}

// A field that the component sets itself when the scene starts: a value in data is never used,
// and whoever wrote it meant something that does not happen.
void check_fields_set_at_start(const json&, const json& component, const std::string& file,
                               const std::string& path, std::vector<DataError>& errors) {
    const TypeInfo* type = TypeRegistry::instance().find(component.value("type", std::string()));
    // An unknown type or a missing field block ends this rule quietly, as there is nothing to look
    // up.
    if (!type || !component.contains("fields") || !component["fields"].is_object()) return;
    for (const auto& [field, value] : component["fields"].items()) {
        const FieldInfo* info = type->find_field(field);
        if (info && info->set_at_start)
            errors.push_back({file, path,
                              type->name + "." + field +
                                  ": the component sets this itself at start, so this value "
                                  "is never used"});
    }
}

// The initialiser runs with this file's globals, which puts the rule in the list without a call
// from elsewhere. The variable exists only for that effect.
[[maybe_unused]] const bool registered = [] {
    DataCheck::add_component_rule(check_fields_set_at_start);
    return true;
}();

std::vector<std::filesystem::path> json_files(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    // With the error code, a folder that does not exist gives an empty list instead of an
    // exception.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    for (auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
    // Directory iteration has no defined order; sorting keeps reports the same from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// Resource folders of plain data read by their own modules, not object templates.
bool holds_templates(const std::filesystem::path& top_folder) {
    return top_folder != "Jsons" && top_folder != "Animations" && top_folder != "Audios";
}

}  // namespace

void DataCheck::add_rule(Rule rule) {
    rules().push_back(std::move(rule));
}

void DataCheck::add_component_rule(ComponentRule rule) {
    component_rules().push_back(std::move(rule));
}

void DataCheck::add_scene_rule(SceneRule rule) {
    scene_rules().push_back(std::move(rule));
}

// Builds a scene's roots, or one template, into a scratch scene without waking anything.
std::vector<DataError> DataCheck::build_unwoken(Engine& engine, const nlohmann::json& data,
                                                const std::string& file, bool scene) {
    // Owns the built roots and lets them go on return, so scene rules must not keep references
    // into it.
    Scene scratch("check");
    engine.begin_build();
    ObjectBuilder builder(file, scene ? &scratch : nullptr);
    if (scene) {
        for (const auto& d : data["objects"])
            if (auto g = builder.build(d)) scratch.add_root(std::move(g));
    } else if (auto g = builder.build(data)) {
        scratch.add_root(std::move(g));
    }
    // Fields are applied only after all roots are built, and still inside the build bracket, so
    // the engine counts as building throughout.
    builder.apply_fields();
    engine.end_build();
    std::vector<DataError> errors = builder.errors();
    run_rules(data, file, errors);
    if (scene)
        for (auto& rule : scene_rules()) rule(scratch, file, errors);
    return errors;
}

std::vector<DataError> DataCheck::check_scene(Engine& engine, const nlohmann::json& data,
                                              const std::string& file) {
    // build_unwoken indexes "objects" unchecked on const data, so the array has to be proven here
    // first.
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array())
        return {{file, "", "a scene needs \"objects\": [ ... ]"}};
    return build_unwoken(engine, data, file, true);
}

std::vector<DataError> DataCheck::check_template(Engine& engine, const nlohmann::json& data,
                                                 const std::string& file) {
    return build_unwoken(engine, data, file, false);
}

std::vector<DataError> DataCheck::check_assets(Engine& engine) {
    std::vector<DataError> all;
    auto check_file = [&](const std::filesystem::path& p, bool scene) {
        auto parsed = parse_json(read_text_file(p).value_or(""), p.string());
        if (!parsed.value) {
            // The file has its own place in DataError, so the length of the path plus two
            // characters is cut from the front of the message. The parser's message must be at
            // least that long, or substr throws.
            all.push_back({p.string(), "", parsed.error.substr(p.string().size() + 2)});
            return;
        }
        auto errors = scene ? check_scene(engine, *parsed.value, p.string())
                            : check_template(engine, *parsed.value, p.string());
        all.insert(all.end(), errors.begin(), errors.end());
    };
    for (const auto& root : {engine.config().assets_dir, engine.config().generated_dir}) {
        if (root.empty()) continue;
        for (auto& p : json_files(root / "Scenes"))
            if (p.filename() != "build-list.json") check_file(p, true);
        auto resources = root / "Resources";
        for (auto& p : json_files(resources)) {
            auto rel = std::filesystem::relative(p, resources);
            // Only the first folder below Resources decides: "Audios/a.json" is skipped, while
            // "UI/Audios/a.json" is checked.
            if (!holds_templates(*rel.begin())) continue;
            check_file(p, false);
        }
    }
    return all;
}

}  // namespace engine
