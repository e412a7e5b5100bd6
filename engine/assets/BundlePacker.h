#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct PackReport {
    std::vector<std::filesystem::path> written;
    std::vector<std::string> errors;
};

// Packs one bundle per scene (Scenes/NAME.json) and per template and clip (Resources/Prefabs/...,
// Resources/Audios/...) of the data folders into `out_dir`, each named by bundle_file_name of
// its asset name (the path below Prefabs/ or Audios/, without extension). An asset in an earlier
// folder hides one of the same name in a later folder (real files over placeholders). Two
// different names that would share one bundle file are reported as errors and not packed.
PackReport pack_bundles(const std::vector<std::filesystem::path>& data_folders,
                        const std::filesystem::path& out_dir);

}  // namespace engine
