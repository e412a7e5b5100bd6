/*
 * Hatches the egg once when a "Foot" collider enters it: the shell pieces fade out while the
 * skeleton plays its hatching clip. With isSite set, a delayed call then starts an endless routine
 * that alternates crawling to a random spot in crawlX with a rest.
 */
#include "levels/turtle/TurtleEgg.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/PositionTween.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

void TurtleEgg::on_start() {
    eggSkelet = engine::Ref<engine::SkeletonAnimation>(
        game_object().get_component<engine::SkeletonAnimation>());
}

void TurtleEgg::on_trigger_enter(engine::Collider& other) {
    if (hatched_ || !other.game_object().compare_tag("Foot")) return;
    hatched_ = true;
    App::MgrAudio().Play(breakAudio, false, 1, 1);
    // Switching off the egg's own colliders stops it from being stepped on again; hatched_ guards
    // against a second entry before that.
    for (auto* own : game_object().get_components<engine::Collider>()) own->set_enabled(false);
    App::MgrTool().YieldMethod(
        0.3f,
        [this] {
            if (auto* s = eggSkelet.get()) {
                s->set_animation(0, "fuhua", false);
                s->add_animation(0, "idle_ludi", true);
            }
        },
        this);
    for (engine::GameObject* shell : game_object().children()) {
        auto& fade = engine::AlphaTween::begin(*shell, 0.5f, 0);
        fade.delay = 0.5f;
        fade.reset_to_beginning();
        fade.play_forward();
    }
    // The call goes by name, so the string must match the method registered below.
    if (isSite) invoke("IdleRandom", 2.9f);
}

void TurtleEgg::IdleRandom() {
    start_routine(EggAnim());
}

engine::Routine TurtleEgg::EggAnim() {
    auto& random = engine::Random::global();
    for (;;) {
        if (auto* s = eggSkelet.get()) s->set_animation(0, "pa", true);
        engine::Vec3 p = transform().position();
        movePos = {random.range(crawlX.x, crawlX.y), p.y};
        engine::Vec3 scale = transform().local_scale();
        // Taking the absolute value first drops the previous facing, so two crawls to the left in
        // a row don't flip the hatchling back.
        scale.x = movePos.x < p.x ? -std::fabs(scale.x) : std::fabs(scale.x);
        transform().set_local_scale(scale);
        // Each unit takes 3 to 5 seconds, so 4 units take 12 to 20. The rest below reuses disTime
        // and lasts as long as the crawl.
        disTime = engine::Vec2::distance(p.xy(), movePos) * random.range(3.0f, 5.0f);
        engine::PositionTween::begin(game_object(), disTime, {movePos, p.z}, true);
        co_await engine::wait_seconds(disTime);
        if (auto* s = eggSkelet.get()) s->set_animation(0, "idle_ludi2", true);
        co_await engine::wait_seconds(disTime);
    }
}

ENGINE_COMPONENT(TurtleEgg) {
    t.field("isSite", &TurtleEgg::isSite);
    t.field("eggSkelet", &TurtleEgg::eggSkelet);
    t.field("movePos", &TurtleEgg::movePos);
    t.field("disTime", &TurtleEgg::disTime);
    t.field("breakAudio", &TurtleEgg::breakAudio);
    t.field("crawlX", &TurtleEgg::crawlX);
    t.method("IdleRandom", &TurtleEgg::IdleRandom);
}

}  // namespace dinosea
