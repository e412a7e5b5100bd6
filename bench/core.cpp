// Frame overhead of the object model, and the time to load and start a scene file.
#include <benchmark/benchmark.h>

#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/testing/Harness.h"

namespace {

// Does a little work each frame, the way a small behaviour does.
class Spinner : public engine::Component {
public:
    float speed = 10;
    void on_frame() override { angle += speed * engine::Time::delta(); }
    void on_physics_step() override { ++steps; }
    float angle = 0;
    int steps = 0;
};

}  // namespace

ENGINE_COMPONENT(Spinner) { t.field("speed", &Spinner::speed); }

static void BM_FrameOverhead(benchmark::State& state) {
    const int objects = 2000, per_object = 3;
    engine::testing::Harness h;
    for (int i = 0; i < objects; ++i) {
        auto* g = engine::GameObject::create("o" + std::to_string(i));
        for (int c = 0; c < per_object; ++c) g->add_component<Spinner>();
    }
    h.step();
    for (auto _ : state) h.step();
    state.counters["ns_per_component_per_frame"] =
        benchmark::Counter(static_cast<double>(objects * per_object),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOverhead)->Unit(benchmark::kMicrosecond);

static void BM_LoadScene500(benchmark::State& state) {
    auto dir = std::filesystem::temp_directory_path() / "dinosea-bench-scene";
    std::filesystem::create_directories(dir / "Scenes");
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 500; ++i)
        objects.push_back({{"name", "o" + std::to_string(i)},
                           {"position", {i * 0.1, 0, 0}},
                           {"components", {{{"type", "Spinner"}, {"fields", {{"speed", i}}}}}}});
    std::ofstream(dir / "Scenes" / "big.json") << nlohmann::json{{"objects", objects}}.dump();
    engine::testing::Harness::Options o;
    o.assets_dir = dir;
    engine::testing::Harness h(o);
    for (auto _ : state) {
        h.load_scene("big");  // outside a frame: read, built and woken at once
        h.step();             // the first frame starts every component
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadScene500)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
