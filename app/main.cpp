// The game executable: reads its flags, makes the engine and runs the frame loop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "app/Options.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/Locale.h"
#include "engine/render/RenderSystem.h"

namespace {

// The first scene of the build list in Scenes/build-list.json.
std::string first_scene(const std::filesystem::path& assets) {
    std::vector<std::string> scenes = engine::read_build_list(assets);
    // An empty list gives an empty name, for which main loads no scene but still runs its loop.
    return scenes.empty() ? std::string() : scenes.front();
}

}  // namespace

int main(int argc, char** argv) {
    dinosea::Options options =
        dinosea::parse_options(std::vector<std::string>(argv + 1, argv + argc));
    // Help is tested before error, so "--help --bogus" prints the usage and exits with 0. Bad
    // arguments exit with 2, later failures with 1.
    if (options.help) {
        std::fputs(dinosea::usage(), stdout);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "dinosea: %s\n%s", options.error.c_str(), dinosea::usage());
        return 2;
    }

    // Set before the engine is made, so that messages logged during its construction already obey
    // the level.
    engine::Log::set_level(options.log_level);
    engine::EngineConfig cfg;
    cfg.assets_dir = options.assets_dir;
    cfg.generated_dir = engine::build_generated_dir();
    cfg.user_dir = options.data_dir;
    cfg.seed = options.seed;
    cfg.headless = options.headless;

    engine::Engine engine(cfg);
    if (!options.lang.empty()) engine.service<engine::Locale>().set_override(options.lang);
    // Reads the window's events each frame, its close button included.
    engine.service<engine::Input>();
    auto& render = engine.service<engine::RenderSystem>();
    bool screenshot = !options.screenshot.empty();
    // Without a known last frame every frame is kept, so closing the window still has one.
    if (screenshot && !options.frames) render.set_capture(true);
    std::string scene = options.scene.empty() ? first_scene(options.assets_dir) : options.scene;
    if (!scene.empty() && !engine.scenes().load(scene)) return 1;

    long frame = 0;
    auto last = std::chrono::steady_clock::now();
    while (!engine.quit_requested() && (!options.frames || frame < *options.frames)) {
        // Must come before step_frame, so that the final frame is drawn with capture on: with
        // --frames 10 this happens at frame 9.
        if (screenshot && options.frames && frame + 1 == *options.frames) render.set_capture(true);
        float dt = options.frame_time;
        // A window run measures real time from one loop start to the next, while a headless run
        // keeps the fixed step and so gives the same times on any machine. last is also the base
        // for the sleep below, so the time spent on the frame counts towards the 16.667 ms.
        if (render.has_window()) {
            // The quit request is tested only at the top of the loop, so the current frame is
            // still stepped.
            if (SDL_QuitRequested()) engine.request_quit();
            auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        for (const auto& tap : options.taps) {
            auto& input = engine.service<engine::Input>();
            // The touch goes in before the step, so the frame of the same number sees it. The
            // finger stays down for two steps: a tap at frame 30 is held for frames 30 and 31 and
            // lifted before frame 32. A run that ends sooner never lifts it.
            if (tap.frame == frame) input.inject_touch_down(9, {tap.x, tap.y});
            if (tap.frame + 2 == frame) input.inject_touch_up(9, {tap.x, tap.y});
        }
        engine.step_frame(dt);
        ++frame;
        // The window runs at about 60 frames a second rather than spinning a core.
        if (render.has_window())
            std::this_thread::sleep_until(last + std::chrono::microseconds(16667));
    }
    engine::Log::info("Ran " + std::to_string(frame) + " frames");
    if (screenshot) {
        // Checked only after the loop, so a headless run with --screenshot still runs its frames
        // and then exits with 1.
        if (!render.has_window()) {
            engine::Log::error("--screenshot needs a window; there is none in a headless run");
            return 1;
        }
        if (!render.save_last_frame(options.screenshot)) return 1;
        engine::Log::info("Wrote " + options.screenshot);
    }
    return 0;
}
