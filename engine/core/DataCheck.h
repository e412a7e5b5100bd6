#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/ObjectBuilder.h"

namespace engine {

class Engine;
class Scene;

// Checks packaged data without running it: every scene under Scenes/ and every template under
// Resources/ is built (never woken) and each fault is reported with its file and object path.
class DataCheck {
  public:
    // An extra rule over one parsed file (names of clips, animations...), added by other modules.
    using Rule = std::function<void(const nlohmann::json& data, const std::string& file,
                                    std::vector<DataError>& errors)>;
    static void add_rule(Rule rule);
    // A rule over each component of a file's data, with the object that holds it and that
    // object's path ("Parent/Child"); template copies are seen as written, not expanded.
    using ComponentRule = std::function<void(
        const nlohmann::json& object, const nlohmann::json& component, const std::string& file,
        const std::string& object_path, std::vector<DataError>& errors)>;
    static void add_component_rule(ComponentRule rule);
    // A rule over a scene as built (world places, sizes of art), before anything wakes.
    using SceneRule = std::function<void(const Scene& scene, const std::string& file,
                                         std::vector<DataError>& errors)>;
    static void add_scene_rule(SceneRule rule);

    static std::vector<DataError> check_scene(Engine& engine, const nlohmann::json& data,
                                              const std::string& file);
    static std::vector<DataError> check_template(Engine& engine, const nlohmann::json& data,
                                                 const std::string& file);
    // Walks Scenes/ and Resources/ of the packaged and the generated data folders; Resources/
    // Jsons/ (text data), Animations/ (skeletons) and Audios/ (the clip manifest) hold no
    // templates.
    static std::vector<DataError> check_assets(Engine& engine);

  private:
    static std::vector<DataError> build_unwoken(Engine& engine, const nlohmann::json& data,
                                                const std::string& file, bool scene);
};

}  // namespace engine
