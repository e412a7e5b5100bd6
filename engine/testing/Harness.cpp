/*
 * Runs a headless engine for a test, one fixed-length frame at a time. The constructor prepares
 * the user folder, replaces the shared log settings and subscribes to the log before it creates
 * the engine, so start-up messages are recorded; the destructor ends the engine first and then
 * puts the log settings back. The run_ methods advance through step() and measure the engine's
 * unscaled time, not the wall clock.
 */
#include "engine/testing/Harness.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/BuildPaths.h"
#include "engine/core/SceneManager.h"

namespace engine::testing {

std::filesystem::path Harness::source_assets() {
    return engine::source_assets_dir();
}

std::filesystem::path Harness::generated_assets() {
    return engine::build_generated_dir();
}

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(std::move(options)) {
    if (!options_.user_dir.empty()) {
        user_dir_ = options_.user_dir;
        std::filesystem::create_directories(user_dir_);
    } else {
        // mkdtemp writes the final name over the X's, so it needs a writable string. On failure
        // user_dir_ stays empty and the destructor removes nothing.
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "dinosea-test-XXXXXX").string();
        if (char* made = ::mkdtemp(tmpl.data())) user_dir_ = made;
    }
    previous_echo_ = Log::echo();
    previous_level_ = Log::level();
    Log::set_echo(options_.echo_log);
    Log::set_level(LogLevel::Info);
    log_token_ = Log::subscribe([this](const LogMessage& m) { log_.push_back(m); });
    EngineConfig cfg;
    cfg.assets_dir = options_.assets_dir;
    cfg.generated_dir = options_.generated_dir;
    cfg.user_dir = user_dir_;
    cfg.headless = true;
    cfg.seed = options_.seed;
    cfg.platform = options_.platform;
    engine_ = std::make_unique<Engine>(cfg);
}

Harness::~Harness() {
    // Goes first, while the log subscription and the user folder still exist, so shutdown messages
    // are recorded too.
    engine_.reset();
    Log::unsubscribe(log_token_);
    Log::set_echo(previous_echo_);
    Log::set_level(previous_level_);
    std::error_code ec;
    // Only a folder made here is deleted; the error_code form reports failure without throwing
    // from the destructor.
    if (!user_dir_.empty() && options_.user_dir.empty()) std::filesystem::remove_all(user_dir_, ec);
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) engine_->step_frame(options_.frame_dt);
}

void Harness::run_for(float seconds) {
    // The small slack absorbs rounding: 60 frames of 1/60 s may add up to just under 1.0 and would
    // otherwise cost a 61st frame.
    double end = engine_->time().unscaled_time + seconds - 1e-6;
    while (engine_->time().unscaled_time < end) step();
}

// With max_seconds at 0 no frame runs and done() judges the present state. On a timeout done() is
// called again after the last frame's check, so it must tolerate repeated calls.
bool Harness::run_until(const std::function<bool()>& done, float max_seconds) {
    double end = engine_->time().unscaled_time + max_seconds;
    while (engine_->time().unscaled_time < end) {
        step();
        if (done()) return true;
    }
    return done();
}

bool Harness::load_scene(const std::string& name) {
    return engine_->scenes().load(name);
}

bool Harness::load_scene_data(const std::string& name, const nlohmann::json& data) {
    return engine_->scenes().load_from_data(name, data);
}

bool Harness::logged(const std::string& text_part) const {
    for (const LogMessage& m : log_)
        if (m.text.find(text_part) != std::string::npos) return true;
    return false;
}

std::size_t Harness::count_logged(LogKind kind) const {
    std::size_t n = 0;
    for (const LogMessage& m : log_) n += m.kind == kind;
    return n;
}

}  // namespace engine::testing
