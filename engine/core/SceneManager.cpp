/*
 * Finds scene data by name, builds objects from it and puts them in place of the active scene.
 * Outside a frame, load does this at once; inside one it stores the data it has read, and
 * load_async queues an operation, both for activate_pending to complete. All these routes lead to
 * build_scene, which tears down the old scene, builds the new one, activates its roots and then
 * tells the handlers. The persistent scene keeps its objects until unload_all.
 */
#include "engine/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/SafePath.h"
#include "engine/core/Scene.h"

namespace engine {

using nlohmann::json;

std::vector<std::string> read_build_list(const std::filesystem::path& assets_dir) {
    std::string file = (assets_dir / "Scenes" / "build-list.json").string();
    auto text = read_text_file(file);
    if (!text) {
        Log::error(file + " cannot be read");
        return {};
    }
    auto parsed = parse_json(*text, file);
    if (!parsed.value) {
        Log::error(parsed.error);
        return {};
    }
    const json& list = *parsed.value;
    // A list that is not an object, or has no "scenes", becomes a null value here, which ends in
    // the format error below.
    json scenes = list.is_object() ? list.value("scenes", json()) : json();
    std::vector<std::string> names;
    if (scenes.is_array())
        for (const json& name : scenes)
            if (name.is_string()) names.push_back(name.get<std::string>());
    // A difference in size means that some entry was not a string and was skipped: ["A", 3] gives
    // one name for two entries.
    if (names.empty() || names.size() != scenes.size())
        Log::error(file + R"(: expected {"scenes": ["FirstScene", ...]})");
    return names;
}

SceneManager::SceneManager(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>("")),
      persistent_(std::make_unique<Scene>("DontDestroy")) {}

SceneManager::~SceneManager() = default;

const std::string& SceneManager::active_name() const {
    return active_->name();
}

int SceneManager::add_source(Source source) {
    // Ids only count up, so the id of a removed source never comes to mean a later one.
    sources_.emplace_back(next_source_, std::move(source));
    return next_source_++;
}

void SceneManager::remove_source(int id) {
    std::erase_if(sources_, [id](const auto& s) { return s.first == id; });
}

std::optional<DataText> SceneManager::read(const std::string& name) {
    // Newest source first, so a later source can replace a scene that an earlier one or the
    // packaged folder also has.
    for (auto it = sources_.rbegin(); it != sources_.rend(); ++it)
        if (auto d = it->second(name)) return d;
    if (!is_safe_resource_path(name)) return std::nullopt;
    auto file = engine_.config().assets_dir / "Scenes" / (name + ".json");
    if (auto text = read_text_file(file)) return DataText{*text, file.string()};
    return std::nullopt;
}

// Reads the whole scene text to find out, so it costs as much as read.
bool SceneManager::exists(const std::string& name) {
    return read(name).has_value();
}

bool SceneManager::load(const std::string& name) {
    auto data = read(name);
    if (!data) {
        Log::error("Scene \"" + name + "\" cannot be loaded: there is no scene of that name");
        return false;
    }
    // The data was read above, so a missing scene is reported to the caller even when the swap has
    // to wait. True means here that the data was found, not that it parses. A second load in the
    // same frame replaces the first one.
    if (engine_.in_frame()) {
        pending_sync_ = std::make_pair(name, std::move(*data));
        return true;
    }
    return replace_with(name, *data);
}

std::shared_ptr<SceneLoadOperation> SceneManager::load_async(const std::string& name) {
    // Checked now so that the caller gets null at once. The text itself is read again in
    // activate_pending, so the operation can still fail there if the data has gone by then.
    if (!exists(name)) {
        Log::error("Scene \"" + name + "\" cannot be loaded: there is no scene of that name");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>(name);
    pending_async_.push_back(op);
    return op;
}

bool SceneManager::load_from_data(const std::string& name, const json& data,
                                  const std::string& file) {
    return build_scene(name, data, file.empty() ? name : file);
}

SceneManager::Token SceneManager::on_loaded(LoadedHandler handler) {
    handlers_.emplace_back(next_token_, std::move(handler));
    return next_token_++;
}

void SceneManager::off_loaded(Token token) {
    std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

bool SceneManager::replace_with(const std::string& name, const DataText& data) {
    auto parsed = parse_json(data.text, data.file);
    if (!parsed.value) {
        Log::error(parsed.error);
        return false;
    }
    return build_scene(name, *parsed.value, data.file);
}

bool SceneManager::build_scene(const std::string& name, const json& data, const std::string& file) {
    // Tested before anything is torn down, so data of the wrong shape leaves the current scene in
    // place.
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) {
        Log::error(file + ": a scene needs \"objects\": [ ... ]");
        return false;
    }
    // The outgoing scene is torn down first, so the two never live together.
    active_->destroy_all();
    active_ = std::make_unique<Scene>(name);
    if (data.contains("settings")) active_->set_settings(data["settings"]);

    engine_.begin_build();
    ObjectBuilder builder(file, active_.get());
    for (const json& d : data["objects"])
        if (auto g = builder.build(d)) active_->add_root(std::move(g));
    // Runs after the loop, when all roots of the scene exist and have been added.
    builder.apply_fields();
    engine_.end_build();
    builder.report();

    for (GameObject* r : active_->roots()) {
        r->refresh_active_in_hierarchy(true);
        r->propagate_activation();
    }
    // Works on a copy because a handler may add or remove handlers. The token is looked up in the
    // live list before each call, so one removed during this pass is not called, and one added
    // waits for the next load.
    auto handlers = handlers_;
    for (auto& [token, h] : handlers) {
        bool still = false;
        for (auto& live : handlers_) still |= live.first == token;
        if (still) h(*active_, LoadSceneMode::Single);
    }
    return true;
}

// Completes the waiting synchronous load, then moves at most one asynchronous load forward. Only
// the front operation is looked at, so one with activation held also holds back those queued
// behind it.
void SceneManager::activate_pending() {
    if (pending_sync_) {
        auto [name, data] = std::move(*pending_sync_);
        // Emptied before the scene is built, so that a load requested by a handler meanwhile is
        // kept for the next call instead of being wiped here.
        pending_sync_.reset();
        replace_with(name, data);
    }
    if (pending_async_.empty()) return;
    // This shared pointer keeps the operation alive after it is erased from the queue, so that
    // finish can still be called on it.
    auto op = pending_async_.front();
    if (!op->read_) {
        // Set once, so an operation with activation held does not read its data again on each
        // call.
        op->read_ = true;
        op->data_ = read(op->name_);
        op->set_progress(0.9f);
        if (!op->data_) {
            pending_async_.erase(pending_async_.begin());
            op->finish("scene \"" + op->name_ + "\" could not be read");
            Log::error("Scene \"" + op->name_ + "\" could not be read");
            return;
        }
    }
    if (!op->allow_activation) return;
    pending_async_.erase(pending_async_.begin());
    bool ok = replace_with(op->name_, *op->data_);
    op->finish(ok ? std::string() : "scene \"" + op->name_ + "\" has faulty data");
}

void SceneManager::unload_all() {
    // Waiting loads are dropped first, so none is left to bring up a scene after the teardown.
    pending_async_.clear();
    pending_sync_.reset();
    active_->destroy_all();
    persistent_->destroy_all();
}

}  // namespace engine
