// Frames of scenes with very many objects, labels or colliders, headless: finding the cameras
// must not walk every component each time, a label whose text is unchanged is not laid out
// again, and a body's mass is worked out once for all its colliders.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/UiRoot.h"

namespace {

// Stands for any component of a prop that is not a camera.
class Prop : public engine::Component {};

// A few cameras among very many objects, each of which looks up the main camera once a frame
// (as followers and draggable props do).
void BM_MainCameraLookups(benchmark::State& state) {
    engine::testing::Harness h;
    for (int i = 0; i < 3; ++i) {
        auto* g = engine::GameObject::create("Camera " + std::to_string(i));
        g->add_component<engine::Camera>()->depth = i;
    }
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i)
        engine::GameObject::create("Prop " + std::to_string(i))->add_component<Prop>();
    h.step();
    for (auto _ : state)
        for (int i = 0; i < objects; ++i) benchmark::DoNotOptimize(engine::Camera::main());
    state.SetLabel(std::to_string(objects) + " objects");
}
BENCHMARK(BM_MainCameraLookups)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LabelFrame(benchmark::State& state) {
    engine::testing::Harness h;
    auto* root_object = engine::GameObject::create("UI");
    root_object->set_layer(5);
    root_object->add_component<engine::UiRoot>();
    const int labels = static_cast<int>(state.range(0));
    for (int i = 0; i < labels; ++i) {
        auto* g = engine::GameObject::create("Label " + std::to_string(i), root_object);
        auto* label = g->add_component<engine::LabelWidget>();
        label->text = "Score <color=#FFCC00FF>" + std::to_string(i % 50) + "</color> points";
        label->width = 200;
        label->height = 40;
    }
    h.step();
    for (auto _ : state) h.step();
    state.SetLabel(std::to_string(labels) + " labels");
}
BENCHMARK(BM_LabelFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Very many colliders on one body, as a careless scene might give an object: made and
// simulated for one step, then the object is removed.
void BM_CollidersOnOneBody(benchmark::State& state) {
    engine::testing::Harness h;
    const int colliders = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto* g = engine::GameObject::create("Crowded");
        g->add_component<engine::Body>();
        for (int i = 0; i < colliders; ++i) {
            auto* child = engine::GameObject::create("Part", g);
            child->transform().set_local_position(
                {static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
            child->add_component<engine::BoxCollider>();
        }
        h.step();
        engine::GameObject::destroy(g);
        h.step();
    }
    state.SetLabel(std::to_string(colliders) + " colliders");
}
BENCHMARK(BM_CollidersOnOneBody)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
