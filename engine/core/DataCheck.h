#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ObjectBuilder.h"

namespace engine {

class Engine;

// Checks packaged data without running it: every scene under Scenes/ and every template under
// Resources/ is built (never woken) and each fault is reported with its file and object path.
class DataCheck {
public:
    // An extra rule over one parsed file (names of clips, animations...), added by other modules.
    using Rule = std::function<void(const nlohmann::json& data, const std::string& file,
                                    std::vector<DataError>& errors)>;
    static void add_rule(Rule rule);

    static std::vector<DataError> check_scene(Engine& engine, const nlohmann::json& data,
                                              const std::string& file);
    static std::vector<DataError> check_template(Engine& engine, const nlohmann::json& data,
                                                 const std::string& file);
    // Walks <assets>/Scenes and <assets>/Resources (its Jsons/ folder holds plain text data,
    // Animations/ skeletons).
    static std::vector<DataError> check_assets(Engine& engine);
};

}  // namespace engine
