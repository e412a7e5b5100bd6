#pragma once

#include <filesystem>

namespace engine {

// Folders of the build this program came from: the packaged data in the source tree and the
// build's generated data (placeholder sounds, bundles, the edition's App template). Only one
// object knows them, so every other object compiles the same in any checkout.
std::filesystem::path source_assets_dir();
std::filesystem::path build_generated_dir();

}  // namespace engine
