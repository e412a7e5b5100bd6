// Boot to the first drawn frame of the first scene, and the memory the title scene takes.
// Prints plain figures. With a display (e.g. under xvfb-run) the window backend draws; pass
// --headless to measure the null backend. Usage: bench_front_door_bench [--headless]
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"

namespace {

using Clock = std::chrono::steady_clock;

// Resident memory of this process in KiB, from /proc.
long resident_kib() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return -1;
}

double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = argc > 1 && std::string(argv[1]) == "--headless";
    auto user = std::filesystem::temp_directory_path() /
                ("dinosea-bench-front-" + std::to_string(::getpid()));
    std::filesystem::create_directories(user);

    auto start = Clock::now();
    long rss_before = resident_kib();
    engine::EngineConfig cfg;
    cfg.assets_dir = engine::source_assets_dir();
    cfg.generated_dir = engine::build_generated_dir();
    cfg.user_dir = user;
    cfg.headless = headless;
    {
        engine::Engine engine(cfg);
        engine.service<engine::Input>();
        auto& render = engine.service<engine::RenderSystem>();
        engine.scenes().load("splash");
        while (render.frames_drawn() < 1) engine.step_frame(1.0f / 60.0f);
        double boot_ms = ms_since(start);
        long rss_boot = resident_kib();

        engine.scenes().load("title");
        for (int i = 0; i < 120; ++i) engine.step_frame(1.0f / 60.0f);
        long rss_title = resident_kib();

        std::printf("backend: %s\n", render.has_window() ? "window" : "null (headless)");
        std::printf("boot to first drawn frame of the splash: %.1f ms\n", boot_ms);
        std::printf(
            "resident memory: %ld KiB at start, %ld KiB after boot, %ld KiB with the "
            "title running 2 s\n",
            rss_before, rss_boot, rss_title);
        std::printf("title scene over the booted splash: %ld KiB\n", rss_title - rss_boot);
    }
    std::filesystem::remove_all(user);
    return 0;
}
