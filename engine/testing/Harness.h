#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine::testing {

// A headless engine for tests: null backends, a fresh user folder, a fixed frame time and a
// fixed seed. It records the log while it lives, every level included.
class Harness {
  public:
    struct Options {
        std::filesystem::path assets_dir = source_assets();
        std::filesystem::path generated_dir = generated_assets();
        std::uint32_t seed = 1;
        float frame_dt = 1.0f / 60.0f;
        bool echo_log = false;
        Platform platform = Platform::Desktop;
        // The user's data folder to run on, kept afterwards (a second run of the game on the
        // same data); empty: a fresh folder, removed with the harness.
        std::filesystem::path user_dir;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();

    Engine& engine() { return *engine_; }
    float frame_dt() const { return options_.frame_dt; }

    void step(int frames = 1);
    // Steps whole frames until `seconds` of real frame time have passed.
    void run_for(float seconds);
    // Steps until the predicate holds (checked after each frame); false if time ran out.
    bool run_until(const std::function<bool()>& done, float max_seconds);

    bool load_scene(const std::string& name);
    bool load_scene_data(const std::string& name, const nlohmann::json& data);

    const std::vector<LogMessage>& log() const { return log_; }
    bool logged(const std::string& text_part) const;
    std::size_t count_logged(LogKind kind) const;
    void clear_log() { log_.clear(); }

    const std::filesystem::path& user_dir() const { return user_dir_; }

    // The packaged data folder of the source tree.
    static std::filesystem::path source_assets();
    // Placeholder data the build made (sounds, art).
    static std::filesystem::path generated_assets();

  private:
    Options options_;
    std::filesystem::path user_dir_;
    std::unique_ptr<Engine> engine_;
    std::vector<LogMessage> log_;
    Log::Token log_token_ = 0;
    bool previous_echo_ = true;
    LogLevel previous_level_ = LogLevel::Info;
};

}  // namespace engine::testing
