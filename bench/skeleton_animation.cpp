// Cost of skeletons per frame: advancing their clips (with events) and posing their parts, the
// work every animated character does each frame, with drawing through the null backend.
#include <benchmark/benchmark.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "tests/support/DemoScene.h"

namespace {

void BM_SkeletonFrames(benchmark::State& state) {
    engine::testing::Harness h(test_support::demo_options());
    const auto count = static_cast<int>(state.range(0));
    auto* camera = engine::GameObject::create("Camera");
    camera->transform().set_position({0, 6, -10});
    camera->add_component<engine::Camera>()->size = 14;
    for (int i = 0; i < count; ++i) {
        auto* g = engine::GameObject::create("Dino " + std::to_string(i));
        g->transform().set_position({static_cast<float>(i % 40) - 20, static_cast<float>(i / 40)});
        auto* anim = g->add_component<engine::SkeletonAnimation>();
        anim->set_skeleton("DemoDino");
        anim->set_animation(0, i % 2 ? "walk" : "swim", true);
    }
    for (auto _ : state) h.step();
    state.counters["skeletons"] = count;
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SkeletonFrames)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
