#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Template.h"

namespace engine {

class Engine;
class Scene;

enum class LoadSceneMode { Single };

// An asynchronous scene load. Progress reaches 0.9 once the data is read; with activation held
// it stays there, and the scene replaces the current one when activation is allowed.
class SceneLoadOperation : public AsyncOperation {
  public:
    explicit SceneLoadOperation(std::string name) : name_(std::move(name)) {}

  private:
    friend class SceneManager;
    std::string name_;
    std::optional<DataText> data_;
    bool read_ = false;
};

// The scene names of Scenes/build-list.json in the packaged data folder, in order; empty (with
// an error in the log) when the list is missing or malformed.
std::vector<std::string> read_build_list(const std::filesystem::path& assets_dir);

// Loads scenes by name from the packaged Scenes/ folder (and any added source), replacing every
// object that is not kept across scenes.
class SceneManager {
  public:
    using LoadedHandler = std::function<void(Scene&, LoadSceneMode)>;
    using Token = std::uint64_t;
    using Source = TemplateLibrary::Source;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    Scene& active() { return *active_; }
    Scene& persistent() { return *persistent_; }
    const std::string& active_name() const;

    bool exists(const std::string& name);
    // Replaces the active scene at the end of this frame (at once outside a frame). False, with
    // an error in the log, when no scene of that name exists; the current scene stays.
    bool load(const std::string& name);
    // Null, with an error in the log, when no scene of that name exists.
    std::shared_ptr<SceneLoadOperation> load_async(const std::string& name);
    // Builds a scene from data now (tests and tools).
    bool load_from_data(const std::string& name, const nlohmann::json& data,
                        const std::string& file = "");

    // Told after every load: the new scene's objects are created, none has started yet.
    Token on_loaded(LoadedHandler handler);
    void off_loaded(Token token);

    int add_source(Source source);
    void remove_source(int id);
    std::optional<DataText> read(const std::string& name);

    // Frame loop: completes pending loads.
    void activate_pending();
    // Tears down every scene (engine shutdown).
    void unload_all();

  private:
    bool replace_with(const std::string& name, const DataText& data);
    bool build_scene(const std::string& name, const nlohmann::json& data, const std::string& file);

    Engine& engine_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::optional<std::pair<std::string, DataText>> pending_sync_;
    std::vector<std::shared_ptr<SceneLoadOperation>> pending_async_;
    std::vector<std::pair<Token, LoadedHandler>> handlers_;
    Token next_token_ = 1;
    std::vector<std::pair<int, Source>> sources_;
    int next_source_ = 1;
};

}  // namespace engine
