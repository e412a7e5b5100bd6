// Frames per second for 2,000 sprites and 5 particle systems of 500 particles each, drawn with
// SDL's software renderer (in the offscreen video driver unless a display is set), and the same
// scene headless through the null backend.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/BuildPaths.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/DemoScene.h"

namespace {

constexpr int kSprites = 2000;
constexpr int kSystems = 5;
constexpr int kParticles = 500;
constexpr int kFrames = 300;

// Fills the current engine with the same scene for both runs, so run calls it only after it has
// made its engine.
void build_scene() {
    auto* cam = engine::GameObject::create("Camera")->add_component<engine::Camera>();
    cam->transform().set_position({0, 0, -10});
    cam->size = 6;
    const char* names[] = {"hero",    "turtle", "jellyfish", "crocodile", "shark",
                           "penguin", "fish",   "whale",     "coral",     "bubble"};
    engine::Random& random = engine::Random::global();
    for (int i = 0; i < kSprites; ++i) {
        auto* g = engine::GameObject::create("Sprite");
        g->transform().set_position({random.range(-10.0f, 10.0f), random.range(-5.5f, 5.5f), 0});
        g->transform().set_local_scale({0.5f, 0.5f, 1});
        auto* s = g->add_component<engine::SpriteRenderer>();
        s->sprite = names[i % 10];
        // There are 10 names and 50 orders, so sprites of one order share one name: order 13 holds
        // sprites 13, 63, 113 and so on, 40 in all, each a "crocodile".
        s->set_sorting_order(i % 50);
    }
    for (int i = 0; i < kSystems; ++i) {
        auto* g = engine::GameObject::create("Particles");
        g->transform().set_position({-8.0f + 4.0f * i, -4, 0});
        auto* ps = g->add_component<engine::ParticleSystem>();
        ps->sprite = "particle";
        ps->max_particles = kParticles;
        ps->start_lifetime = 1000;  // the systems stay full for the whole run
        ps->start_speed = 0.5f;
        ps->spread = 360;
        ps->start_size = 0.2f;
        ps->emitter_radius = 3;
        // No particles are emitted over time; the single burst below fills the system to its
        // maximum. The run simulates 301 frames of 1/60 s, about 5 s, far below the lifetime of
        // 1000.
        ps->emission_rate = 0;
        ps->emit(kParticles);
    }
}

// Makes its own engine and destroys it on return, so the two runs share no engine. Returns the
// frames per second, or 0 when a window was wanted but none opened.
double run(bool headless) {
    engine::EngineConfig cfg;
    cfg.assets_dir = test_support::demo_data_dir();  // every sprite below is drawn there
    cfg.generated_dir = engine::build_generated_dir();
    cfg.user_dir = std::filesystem::temp_directory_path() / "dinosea-bench-draw";
    cfg.headless = headless;
    engine::Engine engine(cfg);
    auto& render = engine.service<engine::RenderSystem>();
    if (!headless && !render.has_window()) {
        std::fprintf(stderr, "no window could be opened\n");
        return 0;
    }
    build_scene();
    engine.step_frame(1.0f / 60);  // sprites and placeholder textures are made on the first frame
    // The clock starts after the first step, so the cost of building the scene and making textures
    // stays out of the figure. If the 300 frames take 2.5 s, the result is 120 frames/s.
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kFrames; ++i) engine.step_frame(1.0f / 60);
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%-36s %8.1f frames/s  (%d renderers drawn per frame)\n",
                headless ? "headless (null backend)" : "software renderer, 1280x720",
                kFrames / seconds, render.renderers_drawn());
    return kFrames / seconds;
}

}  // namespace

int main() {
    // The hint and the video driver have to be chosen before run makes an engine, because SDL
    // reads them when it sets up video and the renderer.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    // The final 0 tells setenv not to overwrite, so a SDL_VIDEODRIVER already set by the user is
    // kept.
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::printf("%d sprites + %d particle systems of %d particles, %d frames\n", kSprites, kSystems,
                kParticles, kFrames);
    run(false);
    run(true);
    return 0;
}
