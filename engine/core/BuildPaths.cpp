/*
 * Turns two compile-time macros into the folders that hold the program's data.
 */
#include "engine/core/BuildPaths.h"

namespace engine {

std::filesystem::path source_assets_dir() {
    return std::filesystem::path(DINOSEA_SOURCE_DIR) / "assets";
}

std::filesystem::path build_generated_dir() {
    return std::filesystem::path(DINOSEA_GENERATED_DIR);
}

}  // namespace engine
