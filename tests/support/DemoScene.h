#pragma once

#include <filesystem>

#include "engine/core/BuildPaths.h"
#include "engine/testing/Harness.h"

namespace test_support {

// The demo scene's data folder (Scenes/demo.json, the DemoDino skeleton and the sprites the
// scene draws): a busy scene of every kind of renderer, kept with the tests since the game
// never shows it.
inline std::filesystem::path demo_data_dir() {
    return engine::source_assets_dir().parent_path() / "tests/engine/anim/data";
}

inline engine::testing::Harness::Options demo_options() {
    engine::testing::Harness::Options o;
    o.assets_dir = demo_data_dir();
    return o;
}

}  // namespace test_support
