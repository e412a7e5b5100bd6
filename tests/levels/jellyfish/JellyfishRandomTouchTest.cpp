#include <gtest/gtest.h>

#include <random>

#include "characters/AcalephSwimming.h"
#include "characters/DinLandCtr.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "tests/levels/support/LevelPlay.h"

using level_test::LevelPlay;

namespace {

// Three minutes of a child's random taps, holds and drags anywhere on the screen, checking
// after every frame that `fine` holds; stops early when the scene changes.
void Fidget(LevelPlay& run, const std::string& scene, std::uint32_t seed,
            const std::function<void()>& fine) {
    std::mt19937 random(seed);
    auto& input = run.h.engine().service<engine::Input>();
    // Anywhere but the home button's corner, which ends the level.
    auto anywhere = [&] {
        std::uniform_real_distribution<float> x(5, 1275), y(5, 715);
        engine::Vec2 p{x(random), y(random)};
        while (p.x < 200 && p.y > 520) p = {x(random), y(random)};
        return p;
    };
    std::uniform_int_distribution<int> kind(0, 2), frames(2, 90);
    double end = engine::Time::now() + 180;
    while (engine::Time::now() < end && run.scene() == scene) {
        engine::Vec2 at = anywhere();
        int k = kind(random);
        int n = frames(random);
        input.inject_touch_down(0, at);
        for (int i = 0; i < n && run.scene() == scene; ++i) {
            if (k == 2) {  // a drag across the screen
                engine::Vec2 to = anywhere();
                at = at + (to - at) * 0.1f;
                input.inject_touch_move(0, at);
            }
            run.step();
            fine();
            if (k == 0) break;  // a tap
        }
        input.inject_touch_up(0, at);
        run.step();
        std::uniform_int_distribution<int> rest(0, 40);
        for (int i = rest(random); i > 0 && run.scene() == scene; --i) {
            run.step();
            fine();
        }
    }
}

}  // namespace

// The land part: the hero never leaves the floor nor the room, nothing is logged as a warning or
// an error, and afterwards a finger held towards the machine and a tap on it still free the
// jellyfish.
TEST(JellyfishRandomTouch, TheLandPartSurvivesAChildsRandomTouches) {
    LevelPlay run;
    ASSERT_TRUE(run.start("s_2din"));
    run.step(2);
    auto* hero = run.component<dinosea::DinLandCtr>("Dino");
    float floor_y = run.where("Dino").y;
    bool left_the_floor = false, left_the_room = false;
    Fidget(run, "s_2din", 7, [&] {
        engine::Vec3 p = run.where("Dino");
        left_the_floor = left_the_floor || std::fabs(p.y - floor_y) > 1e-3f;
        left_the_room = left_the_room || p.x < -14 || p.x > 36;
    });
    EXPECT_FALSE(left_the_floor);
    EXPECT_FALSE(left_the_room);
    EXPECT_EQ(run.complaints(), std::vector<std::string>{});
    if (run.scene() == "s_2din") {
        ASSERT_TRUE(run.run_until(
            [&] { return hero->_DinCtr() == dinosea::DinLandCtr::DinCtr::player; }, 4));
        run.steer_until("Dino", {40, -3.2f, 0}, 30, [&] { return hero->isWall; });
        run.run_for(0.5f);
        run.tap_world(run.where("Machine/Wheel"));
    }
    EXPECT_TRUE(run.run_until_scene("s_2exp", 20)) << "the machine still frees the jellyfish";
}

// The sea: the jellyfish never leaves the playable water (below the surface, above the floor,
// between the level's ends), and nothing is logged as a warning or an error.
TEST(JellyfishRandomTouch, TheSeaSurvivesAChildsRandomTouches) {
    LevelPlay run;
    ASSERT_TRUE(run.start("s_2exp"));
    run.step(2);
    run.run_for(2.5f);  // the dive
    bool outside = false;
    Fidget(run, "s_2exp", 11, [&] {
        engine::GameObject* j = run.object("Jellyfish");
        if (!j || !j->active_in_hierarchy()) return;
        engine::Vec3 p = j->transform().position();
        // The ceiling is kept before each step's move, so it may be passed by one step; the
        // surface is at 6.
        bool out = p.y > 5.6f || p.y < -10.5f || p.x < -1 || p.x > 197;
        if (out && !outside) ADD_FAILURE() << "out of the water at " << p.x << ", " << p.y;
        outside = outside || out;
    });
    EXPECT_FALSE(outside);
    EXPECT_EQ(run.complaints(), std::vector<std::string>{});
}
