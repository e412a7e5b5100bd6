#pragma once

// The sea-turtle level played by touches as a child plays it, and what the child sees on the
// way, shared by the play-through and the finishability tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "characters/SeaTurtleCtr.h"
#include "engine/anim/FrameAnimator.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "levels/common/LevelMath.h"
#include "levels/common/StartJumpWater.h"
#include "levels/turtle/GrassDropLeap.h"
#include "levels/turtle/OreanCurrent.h"
#include "tests/levels/support/LevelPlay.h"

namespace turtle_play {

using level_test::LevelPlay;
using State = dinosea::SeaTurtleCtr::seaTurtleState;

// The sea's surface of the creature part and the sand of its first beach.
constexpr float kWaterline = 6;
constexpr float kBeachLeft = 42;
constexpr float kBeachRight = 56;

struct Turtle {
    LevelPlay& run;
    dinosea::SeaTurtleCtr* ctr() { return run.component<dinosea::SeaTurtleCtr>("Turtle"); }
    bool playing() { return ctr() && ctr()->_SeaTurtleState() == State::playerStr; }
    bool on_land() { return ctr() && ctr()->isLand; }
    void log(const char* what) {
        auto p = run.where("Turtle");
        std::printf("%-28s t=%6.1f turtle (%.1f, %.1f) land %d state %d\n", what,
                    engine::Time::now(), p.x, p.y, ctr() ? ctr()->isLand : -1,
                    ctr() ? static_cast<int>(ctr()->_SeaTurtleState()) : -1);
    }
};

// The part of the world the main camera shows, on the play plane.
inline engine::Bounds View() {
    engine::Vec3 a = dinosea::level_math::ScreenFractionToWorld(0, 0);
    engine::Vec3 b = dinosea::level_math::ScreenFractionToWorld(1, 1);
    return {{std::min(a.x, b.x), std::min(a.y, b.y), 0},
            {std::max(a.x, b.x), std::max(a.y, b.y), 0}};
}
inline bool OnScreen(engine::Vec3 p) {
    engine::Bounds v = View();
    return p.x >= v.min.x && p.x <= v.max.x && p.y >= v.min.y && p.y <= v.max.y;
}

// Drawn and not faded out.
inline bool Shown(engine::GameObject* g) {
    if (!g || !g->active_in_hierarchy()) return false;
    auto* sprite = g->get_component<engine::SpriteRenderer>();
    return sprite && sprite->is_active_and_enabled() && !sprite->sprite.empty() &&
           sprite->tint().a > 0.05f;
}

// A point of the screen where nothing is drawn but the background.
inline bool Void(engine::Vec3 p) {
    bool covered = false;
    for (engine::Scene* scene : engine::Scene::loaded())
        scene->for_each_object([&](engine::GameObject& g) {
            if (covered || !g.active_in_hierarchy()) return;
            for (auto* r : g.get_components<engine::Renderer>()) {
                if (!r->is_active_and_enabled()) continue;
                engine::Bounds b = r->bounds();
                covered = covered ||
                          (p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y);
            }
        });
    return !covered;
}

// What a child sees on the way, watched every frame of the run.
struct ChildView {
    LevelPlay& run;
    Turtle turtle{run};
    // The intro: where the turtle was when the claw began to close.
    float claw_miss = -1;
    // The dinosaur part.
    std::set<std::string> coins_spun;
    double void_at = -1;  // game time a part of the screen's bottom showed nothing
    // The creature part.
    float highest_swim = -100;
    float hatchling_left = 1000, hatchling_right = -1000;
    bool hatched = false;
    int frame = 0;

    explicit ChildView(LevelPlay& r) : run(r) {
        run.each_frame.push_back([this] { watch(); });
    }

    void watch() {
        ++frame;
        std::string scene = run.scene();
        if (scene == "s_1intro") watch_intro();
        if (scene == "s_1din") watch_coins();
        if ((scene == "s_1din" || scene == "s_1exp") && frame % 10 == 0) watch_void();
        if (scene == "s_1exp") watch_creature_part();
    }
    void watch_intro() {
        auto* claw = run.component<engine::SkeletonAnimation>("Catcher");
        if (!claw || claw_miss >= 0 || claw->current_animation(0) != "zhua") return;
        claw_miss = engine::Vec2::distance(run.where("Turtle").xy(), {2, 1.2f});
    }
    void watch_coins() {
        for (int i = 1; i <= 5; ++i) {
            std::string coin = "Coin " + std::to_string(i);
            auto* anim = run.component<engine::FrameAnimator>(coin + "/Picture");
            if (anim && anim->current_state() == "GoldCollect") coins_spun.insert(coin);
        }
    }
    void watch_void() {
        if (void_at >= 0) return;
        for (float fx : {0.05f, 0.5f, 0.95f})
            if (Void(dinosea::level_math::ScreenFractionToWorld(fx, 0.02f)))
                void_at = engine::Time::now();
    }
    void watch_creature_part() {
        if (turtle.ctr() && !turtle.on_land() && turtle.playing())
            highest_swim = std::max(highest_swim, run.where("Turtle").y);
        auto* egg = run.component<engine::SkeletonAnimation>("Egg");
        if (!egg) return;
        const std::string& clip = egg->current_animation(0);
        hatched = hatched || clip == "fuhua" || clip == "pa";
        if (!hatched) return;
        float x = run.where("Egg").x;
        hatchling_left = std::min(hatchling_left, x);
        hatchling_right = std::max(hatchling_right, x);
    }
};

// A finger held at the top of the screen above the beach: the turtle swims along the surface
// and stays in the water.
inline void HoldAFingerInTheSky(LevelPlay& run, Turtle& turtle, float seconds) {
    run.steer_until("Turtle", {48, 14, 0}, seconds, [] { return false; });
    turtle.log("finger held in the sky");
}

// The dive, the beach crossing, the current and the whirlpool, as a child swims them.
inline void PlayToTheStation(LevelPlay& run, Turtle& turtle) {
    auto* dive = run.component<dinosea::StartJumpWater>("Dive In");
    ASSERT_TRUE(run.run_until([&] { return dive->isAdd; }, 3)) << "the dive hands the turtle over";
    EXPECT_TRUE(turtle.playing());
    run.run_for(0.2f);
    turtle.log("after the dive");
    EXPECT_EQ(run.starts_of("bgm2"), 1u);
    HoldAFingerInTheSky(run, turtle, 6);
    ASSERT_FALSE(turtle.on_land()) << "a finger in the sky does not carry the turtle ashore";

    run.steer("Turtle", {39.5f, 1, 0}, 1, 12);
    turtle.log("at the first shore");
    ASSERT_TRUE(run.run_until([&] { return turtle.on_land() && turtle.playing(); }, 4))
        << "climbed out";
    turtle.log("on the beach");
    run.steer("Turtle", {58, 7.3f, 0}, 0.5f, 14);
    turtle.log("walked to the water");
    auto* plant = run.component<dinosea::GrassDropLeap>("Beach Plant");
    EXPECT_TRUE(plant && (plant->isEnter || plant->isVisi)) << "the beach plant drops its leaves";
    auto* trunk = run.component<engine::Body>("Beach Tree/Trunk");
    EXPECT_TRUE(trunk && trunk->body_type() == engine::BodyType::dynamic) << "the tree breaks";
    ASSERT_TRUE(run.run_until([&] { return !turtle.on_land() && turtle.playing(); }, 4))
        << "back in the water";
    turtle.log("swimming again");

    auto* current = run.component<dinosea::OreanCurrent>("Current");
    run.steer("Turtle", {75, -7.5f, 0}, 1, 12);
    turtle.log("at the current");
    ASSERT_TRUE(run.run_until([&] { return current->isEnter; }, 2))
        << "the current takes the turtle";
    ASSERT_TRUE(run.run_until([&] { return !current->isEnter; }, 6)) << "and lets it go at its end";
    turtle.log("after the current");

    run.steer("Turtle", {113, -6, 0}, 1, 12);
    turtle.log("at the whirlpool");
    ASSERT_TRUE(run.run_until([&] { return turtle.on_land() && turtle.playing(); }, 6))
        << "thrown onto the ledge";
    turtle.log("on the ledge");
    // A child first tries the other way: the ledge ends where its rock ends.
    run.steer_until("Turtle", {100, 9, 0}, 5, [] { return false; });
    turtle.log("walked left on the ledge");
    ASSERT_TRUE(turtle.on_land() && run.where("Turtle").y > 8.4f)
        << "the turtle stays on the ledge";
    run.steer("Turtle", {128, 8.5f, 0}, 0.5f, 14);
    ASSERT_TRUE(run.run_until([&] { return !turtle.on_land() && turtle.playing(); }, 4))
        << "back in the water";
    turtle.log("swimming to the station");
}

}  // namespace turtle_play
