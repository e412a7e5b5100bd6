// Headless cost of the story levels' scenes (sea turtle, jellyfish): the time to load and start
// each scene, the frames per second it then runs at on one core, and the peak memory of the
// process.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>

#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"

namespace {

double PeakMemoryMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void LoadAndStart(engine::testing::Harness& h, const std::string& scene) {
    h.load_scene(scene);
    h.step(2);  // the scene comes in at the end of a frame; its objects start on the next
}

void BM_SceneLoad(benchmark::State& state, const std::string& scene) {
    engine::testing::Harness h;
    LoadAndStart(h, scene);  // first use reads and rasterises the art
    for (auto _ : state) LoadAndStart(h, scene);
}

void BM_SceneFrames(benchmark::State& state, const std::string& scene) {
    engine::testing::Harness h;
    LoadAndStart(h, scene);
    h.step(120);  // past the opening sequence's first moves
    for (auto _ : state) h.step();
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["peak_MiB"] = PeakMemoryMiB();
}

}  // namespace

BENCHMARK_CAPTURE(BM_SceneLoad, s_1intro, std::string("s_1intro"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFrames, s_1intro, std::string("s_1intro"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLoad, s_1din, std::string("s_1din"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFrames, s_1din, std::string("s_1din"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLoad, s_1exp, std::string("s_1exp"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFrames, s_1exp, std::string("s_1exp"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLoad, s_2intro, std::string("s_2intro"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFrames, s_2intro, std::string("s_2intro"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLoad, s_2din, std::string("s_2din"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFrames, s_2din, std::string("s_2din"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SceneLoad, s_2exp, std::string("s_2exp"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SceneFrames, s_2exp, std::string("s_2exp"))->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
