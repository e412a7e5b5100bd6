#include <gtest/gtest.h>

#include "characters/DinSwimming.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "framework/behaviours/CameraFollowTarget.h"
#include "support/CharacterRun.h"

using dinosea::DinSwimming;
using Anim = DinSwimming::dinSkelet;
using Ctr = DinSwimming::dinCtr;
using test_support::CharacterRun;

// The hero walks in under camera control, reaches the edge and goes through the whole jump.
TEST(DinJumpWater, TheJumpRunsItsTimelineOnceAndEndsFloatingUnderTheChildsControl) {
    CharacterRun run("hero_jump");
    auto* hero = run.component<DinSwimming>("Dino");
    hero->isLand = true;
    ASSERT_TRUE(run.run_until([&] { return hero->_DinAnim() == Anim::jump1; }, 10));
    double t0 = engine::Time::now();
    EXPECT_EQ(hero->_DinState(), Ctr::cameraCtr);
    // Times are checked a frame clear of each step, as the jump starts within the frame before.
    auto at = [&](double t) {
        while (engine::Time::now() < t0 + t) run.step();
    };
    run.forget_sounds();
    at(0.25);
    EXPECT_EQ(run.starts_of("dino_try"), 0u);
    at(0.32);
    EXPECT_EQ(run.starts_of("dino_try"), 1u);
    at(0.52);
    EXPECT_EQ(run.starts_of("dino_jump"), 1u);
    EXPECT_FLOAT_EQ(hero->dinRigi->gravity_scale(), 2.5f);
    at(0.65);
    EXPECT_EQ(hero->_DinAnim(), Anim::jump2);
    EXPECT_EQ(hero->_DinState(), Ctr::cameraCtr);
    at(0.75);
    EXPECT_EQ(hero->_DinState(), Ctr::systemCtr);
    at(1.48);
    EXPECT_EQ(run.starts_of("dino_dive"), 0u);
    at(1.55);
    EXPECT_EQ(run.starts_of("dino_dive"), 1u);
    EXPECT_EQ(hero->_DinAnim(), Anim::jump3);
    EXPECT_FLOAT_EQ(hero->dinRigi->linear_drag(), 5);
    at(2.05);
    EXPECT_EQ(hero->_DinState(), Ctr::plyerCtr);
    EXPECT_EQ(hero->_DinAnim(), Anim::idle);
    EXPECT_FALSE(hero->isLand);
    EXPECT_EQ(run.clip("Dino"), "youzhuang_idle");
    EXPECT_FLOAT_EQ(hero->dinRigi->gravity_scale(), 0);
    EXPECT_FALSE(run.component<engine::Collider>("Dino")->is_trigger());
    auto* camera = run.component<dinosea::CameraFollowTarget>("Main Camera");
    EXPECT_FALSE(run.object("Feet")->active_self()) << "the land feet are off in the water";
    EXPECT_FLOAT_EQ(camera->climpX.x, -4) << "the sea's left bound, as the scene sets it";
    EXPECT_FLOAT_EQ(camera->smoothTime, 0.5f);
    // The edge is spent: no second jump whatever the hero does next.
    EXPECT_FALSE(run.component<engine::Collider>("Edge")->enabled());
    run.run_for(2);
    EXPECT_EQ(run.starts_of("dino_try"), 1u);
}
