/*
 * Gives a physics body a random upward push on a repeating timer and, when a "Player" enters its
 * trigger, a kick with a sound. Both pushes go to the body looked up at start and are skipped if
 * there is none.
 */
#include "levels/common/BallJump.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

void BallJump::on_start() {
    ballRigi = engine::Ref<engine::Body>(game_object().get_component<engine::Body>());
    invoke_repeating("AddForce", 3, 5);
}

void BallJump::AddForce() {
    if (auto* body = ballRigi.get())
        body->add_force({0, static_cast<float>(engine::Random::global().range(10, 50))});
}

void BallJump::on_trigger_enter(engine::Collider& other) {
    if (isEnter || !other.game_object().compare_tag("Player")) return;
    App::MgrAudio().Play(audioName, false, 1, 1);
    isEnter = true;
    // The sign of the toucher's y scale picks the side: with forceJump (100, 50), a y scale of -1
    // gives (-100, 50).
    float facing = other.game_object().transform().local_scale().y;
    if (auto* body = ballRigi.get()) body->add_force({forceJump.x * facing, forceJump.y});
    App::MgrTool().YieldMethod(
        1, [this] { isEnter = false; }, this);
}

ENGINE_COMPONENT(BallJump) {
    t.field("forceJump", &BallJump::forceJump);
    t.field("ballRigi", &BallJump::ballRigi).set_at_start();
    t.field("isEnter", &BallJump::isEnter);
    t.field("audioName", &BallJump::audioName);
    t.method("AddForce", &BallJump::AddForce);
}

}  // namespace dinosea
