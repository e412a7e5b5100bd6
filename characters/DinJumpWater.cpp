/*
 * Plays the leap into the water as one timed routine, started when the player's collider enters
 * the zone. The routine drives the hero from outside, through its animation, control state and
 * physics body, and checks after every wait that the hero still exists. With the default
 * `jumpTime` of 0.8 the waits add up to about 2 seconds.
 */
#include "characters/DinJumpWater.h"

#include "characters/DinSwimming.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/behaviours/CameraFollowTarget.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/managers/MgrAudio.h"

namespace dinosea {
namespace {

using Anim = DinSwimming::dinSkelet;
using Ctr = DinSwimming::dinCtr;

void play_once(const char* clip) {
    App::MgrAudio().Play(clip, false, 1, 1);
}

}  // namespace

void DinJumpWater::on_start() {
    Collider2DEvent::Get(&game_object())
        ->Event_TriggerEnter2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
            if (other.game_object().compare_tag("Player") && dinState) start_routine(DinJump());
        });
}

engine::Routine DinJumpWater::DinJump() {
    engine::Ref<DinSwimming> hero = dinState;
    // Off at once: the zone fires only once.
    if (auto* zone = game_object().get_component<engine::Collider>()) zone->set_enabled(false);
    hero->_DinAnim(Anim::jump1);
    // Takes control from the player, so the hero's touch handlers change no animation during the
    // leap.
    hero->_DinState(Ctr::cameraCtr);
    co_await engine::wait_seconds(0.3f);
    if (!hero) co_return;
    play_once("dino_try");
    co_await engine::wait_seconds(0.2f);
    if (!hero) co_return;
    play_once("dino_jump");
    if (auto* body = hero->dinRigi.get()) {
        body->set_gravity_scale(2.5f);
        body->add_force(force, engine::ForceMode::force);
    }
    co_await engine::wait_seconds(0.13f);
    if (!hero) co_return;
    hero->_DinAnim(Anim::jump2);
    co_await engine::wait_seconds(0.1f);
    if (!hero) co_return;
    hero->_DinState(Ctr::systemCtr);
    co_await engine::wait_seconds(jumpTime);
    if (!hero) co_return;
    play_once("dino_dive");
    hero->_DinAnim(Anim::jump3);
    // The strong drag brakes the fall for half a second before gravity is switched off. It does
    // not last: entering idle in the water sets the drag to 1.
    if (auto* body = hero->dinRigi.get()) body->set_linear_drag(5);
    co_await engine::wait_seconds(0.5f);
    if (!hero) co_return;
    if (auto* body = hero->dinRigi.get()) body->set_gravity_scale(0);
    if (engine::GameObject* feet = footColl.get()) {
        feet->set_active(false);
        if (auto* camera = cam.get()) {
            camera->smoothTime = 0.5f;
            camera->climpX.x = camLeftLimit;
        }
    }
    if (auto* body = hero->dinRigi.get()) body->set_velocity({1, 1});
    // Must come before the change to idle, because the hero picks its idle clip, tilt and drag by
    // `isLand` at that moment.
    hero->isLand = false;
    hero->_DinAnim(Anim::idle);
    if (auto* shape = hero->game_object().get_component<engine::Collider>())
        shape->set_trigger(false);
    // Control returns last, once body, camera and animation are in their water state.
    hero->_DinState(Ctr::plyerCtr);
}

ENGINE_COMPONENT(DinJumpWater) {
    t.field("dinState", &DinJumpWater::dinState);
    t.field("force", &DinJumpWater::force);
    t.field("jumpTime", &DinJumpWater::jumpTime);
    t.field("footColl", &DinJumpWater::footColl);
    t.field("cam", &DinJumpWater::cam);
    t.field("camLeftLimit", &DinJumpWater::camLeftLimit);
}

}  // namespace dinosea
