// Cost per frame of a scene full of finger-steered characters: 50 of the six swimming kinds,
// each with its skeleton, its body and its head zone, all following one held finger that
// circles the view, headless (null drawing and sound backends).
#include <benchmark/benchmark.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "characters/CrocoCtr.h"
#include "characters/DinSwimming.h"
#include "characters/PenguinCtr.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"

namespace {

nlohmann::json crowd(int count) {
    static const char* kinds[] = {"DinoHero",  "SeaTurtle", "Shark",
                                  "Crocodile", "Penguin",   "Jellyfish"};
    nlohmann::json objects = nlohmann::json::array();
    objects.push_back(
        {{"name", "Main Camera"},
         {"tag", "MainCamera"},
         {"position", {0, 0, -16}},
         {"components", {{{"type", "Camera"}, {"fields", {{"orthographic", false}}}}}}});
    for (int i = 0; i < count; ++i) {
        objects.push_back(
            {{"template", std::string("Prefabs/Characters/") + kinds[i % 6]},
             {"name", "C" + std::to_string(i)},
             {"position", {static_cast<float>(i % 10) * 2 - 9, (i / 10) * 2 - 4, 0}}});
    }
    return {{"objects", objects}};
}

// What the levels' start scripts do: every character in the water under the child's control.
void into_water() {
    engine::GameObject::for_each_object([](engine::GameObject& g) {
        if (auto* hero = g.get_component<dinosea::DinSwimming>()) {
            hero->isLand = false;
            hero->_DinState(dinosea::DinSwimming::dinCtr::plyerCtr);
            hero->_DinAnim(dinosea::DinSwimming::dinSkelet::idle);
        }
        if (auto* croc = g.get_component<dinosea::CrocoCtr>()) {
            croc->isLand = false;
            croc->_CrocoAnim(dinosea::CrocoCtr::crocoAnim::waterIdle);
        }
        if (auto* penguin = g.get_component<dinosea::PenguinCtr>()) {
            penguin->isLand = false;
            penguin->_PenguinAnim(dinosea::PenguinCtr::penguinAnim::idleWater);
        }
    });
}

void BM_SteeredCharacters(benchmark::State& state) {
    engine::testing::Harness h;
    auto& input = h.engine().service<engine::Input>();
    const auto count = static_cast<int>(state.range(0));
    h.load_scene_data("crowd", crowd(count));
    h.step(3);
    into_water();
    float w = static_cast<float>(engine::Camera::screen_width());
    float ht = static_cast<float>(engine::Camera::screen_height());
    input.inject_touch_down(0, {w / 2, ht / 2});
    h.step();
    int frame = 0;
    for (auto _ : state) {
        float a = static_cast<float>(frame++) * 0.02f;
        input.inject_touch_move(0, {w / 2 + std::cos(a) * w / 3, ht / 2 + std::sin(a) * ht / 3});
        h.step();
    }
    // The time per iteration is the time per frame.
    state.counters["characters"] = count;
}
BENCHMARK(BM_SteeredCharacters)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
