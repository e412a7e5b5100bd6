#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace dinosea {

struct Options {
    bool headless = false;
    bool help = false;
    std::string scene;                 // empty: the first scene of the build list
    std::optional<long> frames;        // run this many frames, then quit
    std::filesystem::path data_dir;    // the user's data folder
    std::filesystem::path assets_dir;  // packaged data
    std::uint32_t seed = 1;
    float frame_time = 1.0f / 60.0f;  // fixed frame time of a headless run
    std::string lang;                 // overrides the system language
    std::string screenshot;           // write the last frame to this PNG file
    struct Tap {
        float x = 0, y = 0;  // window pixels, origin at the bottom left
        long frame = 0;
    };
    std::vector<Tap> taps;  // scripted taps, for screenshots of screens behind a tap
    engine::LogLevel log_level = engine::LogLevel::Info;
    std::string error;  // set when the arguments are not understood
};

Options parse_options(const std::vector<std::string>& args);
const char* usage();

}  // namespace dinosea
