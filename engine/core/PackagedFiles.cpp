/*
 * Looks for a stem with each extension, first under the assets folder and then under the generated
 * one, and returns the files found in that order. A stem that is_safe_resource_path refuses gives
 * an empty list before the disk is read.
 */
#include "engine/core/PackagedFiles.h"

#include "engine/core/Engine.h"
#include "engine/core/SafePath.h"

namespace engine {

std::vector<std::filesystem::path> packaged_files(const EngineConfig& config,
                                                  const std::string& stem,
                                                  const std::vector<std::string>& extensions) {
    std::vector<std::filesystem::path> found;
    if (!is_safe_resource_path(stem)) return found;
    for (const auto& root : {config.assets_dir, config.generated_dir}) {
        // An empty root would make the path relative to the working directory.
        if (root.empty()) continue;
        for (const std::string& ext : extensions) {
            std::filesystem::path file = root / (stem + ext);
            std::error_code ec;
            // With the error code a failed query does not throw; the file then counts as missing.
            auto status = std::filesystem::status(file, ec);
            if (std::filesystem::exists(status) && !std::filesystem::is_directory(status))
                found.push_back(file);
        }
    }
    return found;
}

}  // namespace engine
