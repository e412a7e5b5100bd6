// One physics step of a 300-node river carrying 20 floating crates: with the simulated window
// of 200 nodes around the camera, with the whole river simulated, and the same crates in a world
// without water. Each frame runs exactly one physics step; the Frame benchmarks time whole
// frames (world step, notifications, visibility and the null backend's drawing included), the
// WaterOnly ones the water's own step hook.
#include "framework/behaviours/Water.h"

#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "framework/behaviours/FloatingObject.h"

namespace {

constexpr int kEdges = 299;  // 300 nodes
constexpr float kWidth = 30;
constexpr int kCrates = 20;
constexpr int kSettleSteps = 200;

engine::testing::Harness::Options one_step_a_frame() {
    engine::testing::Harness::Options o;
    o.frame_dt = 0.02f;
    return o;
}

void add_camera() {
    auto* camera = engine::GameObject::create("Camera");
    camera->set_tag("MainCamera");
    camera->transform().set_position({0, 0, -10});
    camera->add_component<engine::Camera>()->orthographic = false;
}

// Crates along the river, resting in it when there is water and drifting without gravity when
// there is none.
void add_crates(bool afloat) {
    for (int i = 0; i < kCrates; ++i) {
        auto* crate = engine::GameObject::create("Crate");
        crate->transform().set_position({-14.25f + static_cast<float>(i) * 1.5f, 0, 0});
        auto* body = crate->add_component<engine::Body>();
        if (!afloat) body->set_gravity_scale(0);
        crate->add_component<engine::BoxCollider>()->set_size({1, 1});
        auto* floating = crate->add_component<dinosea::FloatingObject>();
        floating->_Density = 0.5f;
        floating->_FixRotation = true;
    }
}

dinosea::Water* add_river(int max_active_nodes, dinosea::Water::Type type) {
    auto* river = engine::GameObject::create("River");
    river->transform().set_position({0, -2.5f, 0});
    auto* water = river->add_component<dinosea::Water>();
    water->_Size = {kWidth, 5};
    water->_EdgeCount = kEdges;
    water->_MaxActiveNodes = max_active_nodes;
    water->_Type = type;
    water->_IdleWaveNum = 3;
    water->_IdleWaveForce = 0.02f;
    water->_IdleWavesSpeed = 12;
    return water;
}

void run(benchmark::State& state, int max_active_nodes, bool with_water,
         dinosea::Water::Type type = dinosea::Water::Type::Interaction) {
    engine::testing::Harness h(one_step_a_frame());
    add_camera();
    if (with_water) add_river(max_active_nodes, type);
    add_crates(with_water);
    h.step(kSettleSteps);
    for (auto _ : state) h.step();
}

// The water's own share of a step: surface and buoyancy, without the world step or the frame.
void run_water_only(benchmark::State& state, int max_active_nodes) {
    engine::testing::Harness h(one_step_a_frame());
    add_camera();
    dinosea::Water* water = add_river(max_active_nodes, dinosea::Water::Type::Interaction);
    add_crates(true);
    h.step(kSettleSteps);
    for (auto _ : state) water->on_physics_step();
}

void BM_WaterOnlyWindow(benchmark::State& state) {
    run_water_only(state, 200);
}
void BM_WaterOnlyWhole(benchmark::State& state) {
    run_water_only(state, 1000);
}

void BM_RiverWindow(benchmark::State& state) {
    run(state, 200, true);
}
void BM_RiverWhole(benchmark::State& state) {
    run(state, 1000, true);
}
// Visual-only water: no surface strips, no buoyancy (the crates sink to rest on nothing).
void BM_RiverVisualOnly(benchmark::State& state) {
    run(state, 200, true, dinosea::Water::Type::Animation);
}
void BM_NoWater(benchmark::State& state) {
    run(state, 0, false);
}

}  // namespace

BENCHMARK(BM_WaterOnlyWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WaterOnlyWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RiverWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RiverWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RiverVisualOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NoWater)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
