// Costs of the UI toolkit headless: a whole frame (layout, input, overlay drawing through the null
// backend) and one hit test, for screens of many widgets with tap listeners.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TapListener.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/UiRoot.h"

namespace {

engine::UiRoot* build_screen(int widgets) {
    auto* root_object = engine::GameObject::create("UI");
    root_object->set_layer(5);
    auto* root = root_object->add_component<engine::UiRoot>();
    for (int i = 0; i < widgets; ++i) {
        auto* g = engine::GameObject::create("Button " + std::to_string(i), root_object);
        // Twenty columns by eleven rows, x from -475 to 475 and y from -250 to 250. After 220
        // widgets the grid starts again, so widget 220 lies on widget 0 and 1000 widgets stack up
        // to five deep.
        g->transform().set_local_position(
            {static_cast<float>(i % 20) * 50 - 475, static_cast<float>(i / 20 % 11) * 50 - 250, 0});
        auto* s = g->add_component<engine::SpriteWidget>();
        s->width = s->height = 40;
        // Widgets sharing a place get different depths: 0, 220 and 440 have depths 0, 3 and 6.
        s->depth = i % 7;
        // The handler is empty because only the presence of a listener matters here.
        engine::TapListener::get(*g).on_click += [](engine::GameObject&) {};
    }
    return root;
}

void BM_UiFrame(benchmark::State& state) {
    engine::testing::Harness h;
    build_screen(static_cast<int>(state.range(0)));
    for (auto _ : state) h.step();
    state.SetLabel(std::to_string(state.range(0)) + " widgets");
}
BENCHMARK(BM_UiFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state) {
    engine::testing::Harness h;
    build_screen(static_cast<int>(state.range(0)));
    // A whole frame runs first, so the hit tests don't query a screen that has never been stepped.
    h.step();
    auto& input = h.engine().service<engine::UiInput>();
    // DoNotOptimize keeps the otherwise unused result, and with it the call, from being dropped.
    for (auto _ : state) benchmark::DoNotOptimize(input.widget_at({640, 360}));
    state.SetLabel(std::to_string(state.range(0)) + " widgets");
}
BENCHMARK(BM_UiHitTest)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
