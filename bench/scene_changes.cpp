// 200 consecutive scene changes between the demo scene (with the tests' data) and the game's
// "Loading" scene, headless: the time each change costs beyond its scripted waits, and the
// process's memory after the first and the last change.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/DataFile.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "framework/app/App.h"
#include "framework/managers/MgrLevel.h"
#include "tests/support/DemoScene.h"

namespace {

constexpr int kChanges = 200;
using Clock = std::chrono::steady_clock;

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long status_kb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1));
    return -1;
}

struct ChangeCost {
    double total_ms = 0;  // every frame from the request until the next one is accepted
    double work_ms = 0;   // the frames that released the old scene or loaded the new one
};

// Headless frames never sleep, so the scripted waits cost only the frames that pass during
// them; the frames that do the release and the load are timed on their own.
ChangeCost change_scene(engine::testing::Harness& h, const std::string& to) {
    auto& level = dinosea::App::MgrLevel();
    auto& scenes = h.engine().scenes();
    bool released = false;
    auto token = level.Event_PreLoad.Add([&](const std::string&) { released = true; });
    ChangeCost cost;
    auto start = Clock::now();
    level.Load(to, 0, dinosea::LoadType::FadeAsync);
    while (level.m_Loading) {
        std::string before = scenes.active_name();
        released = false;
        auto frame_start = Clock::now();
        h.step();
        double ms = std::chrono::duration<double, std::milli>(Clock::now() - frame_start).count();
        if (released || scenes.active_name() != before) cost.work_ms += ms;
    }
    cost.total_ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    level.Event_PreLoad.Remove(token);
    h.clear_log();
    return cost;
}

// The demo's folder lends its sprites to the game's "Loading" scene, which is read from the game.
void add_loading_scene(engine::testing::Harness& h) {
    h.engine().scenes().add_source([](const std::string& name) -> std::optional<engine::DataText> {
        if (name != "Loading") return std::nullopt;
        auto file = engine::testing::Harness::source_assets() / "Scenes" / "Loading.json";
        auto text = engine::read_text_file(file);
        if (!text) return std::nullopt;
        return engine::DataText{*text, file.string()};
    });
}

}  // namespace

int main() {
    engine::testing::Harness h(test_support::demo_options());
    add_loading_scene(h);
    h.load_scene("demo");
    const char* scenes[] = {"Loading", "demo"};
    double total = 0, work = 0;
    long rss_first = 0, peak_first = 0;
    for (int i = 0; i < kChanges; ++i) {
        ChangeCost c = change_scene(h, scenes[i % 2]);
        total += c.total_ms;
        work += c.work_ms;
        if (i == 0) {
            rss_first = status_kb("VmRSS");
            peak_first = status_kb("VmHWM");
        }
    }
    std::printf("scene changes: %d between \"demo\" and \"Loading\" (FadeAsync, headless)\n",
                kChanges);
    std::printf("release and load frames: %.3f ms per change\n", work / kChanges);
    std::printf("all frames of a change (0.3 s fade wait + 0.3 s re-arm): %.3f ms per change\n",
                total / kChanges);
    std::printf("memory after change 1: rss %ld kB, peak %ld kB\n", rss_first, peak_first);
    std::printf("memory after change %d: rss %ld kB, peak %ld kB\n", kChanges, status_kb("VmRSS"),
                status_kb("VmHWM"));
    return 0;
}
