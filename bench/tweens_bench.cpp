// Cost of one frame with many running tweens (moves and paths on their own objects).
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

using namespace engine;

static void BM_FrameWithMoves(benchmark::State& state) {
    engine::testing::Harness h;
    // The huge duration keeps the moves from finishing during the benchmark, so every timed frame
    // updates the same number of tweens.
    for (int i = 0; i < state.range(0); ++i)
        Tweens::move_local(GameObject::create("o"), {1, 2, 0}, 1e6f).loops(-1, LoopType::Yoyo);
    // An untimed frame takes the first-step work out of the measurement.
    h.step();
    for (auto _ : state) h.step();
    // Counts one item per tween per frame: 50 frames of 1000 tweens make 50000.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithMoves)->Arg(100)->Arg(1000)->Arg(10000);

static void BM_FrameWithCatmullRomPaths(benchmark::State& state) {
    engine::testing::Harness h;
    // These paths aren't looped, so the long duration alone keeps them running.
    for (int i = 0; i < state.range(0); ++i)
        Tweens::path(GameObject::create("o"), {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}, {4, 0, 0}}, 1e6f,
                     {PathType::CatmullRom, 10, PathOrient::ToPath2D});
    h.step();
    for (auto _ : state) h.step();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithCatmullRomPaths)->Arg(100)->Arg(1000);

BENCHMARK_MAIN();
