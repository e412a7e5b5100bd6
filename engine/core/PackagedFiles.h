#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

struct EngineConfig;

// The files that exist for `stem` (a path below the data folder without its extension, e.g.
// "Resources/Audios/bgm") with one of `extensions`, best first: the packaged data folder before
// the placeholders the build made, and within a folder the extensions in the order given. A
// stem that could leave the data folder finds nothing. Whatever is there but a folder is listed:
// read it with read_data_file, which takes regular files only and says why it refused others.
std::vector<std::filesystem::path> packaged_files(const EngineConfig& config,
                                                  const std::string& stem,
                                                  const std::vector<std::string>& extensions);

}  // namespace engine
