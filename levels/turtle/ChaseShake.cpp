/*
 * Supplies the numbers, object links and reactions that ChaseFrame runs the shark's chase with,
 * and adds the bite as a timed routine. _shakeAnim is both the clip being shown and the state that
 * pursuit() turns into a way of moving, so changing the animation also changes the movement.
 * OnChaseStart opens the chase, OnMouth starts BiteAim, and OnStopByCreature sets sad, which
 * BiteAim looks for after its waits before it changes the shark's animation again.
 */
#include "levels/turtle/ChaseShake.h"

#include "characters/SeaTurtleCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/LevelMath.h"
#include "levels/turtle/TurtleControl.h"

namespace dinosea {

ChaseShake::ChaseShake() {
    // The zone stays armed, but a chase under way is not started again: that would swap the
    // turtle's speeds a second time and restart the music.
    chase.startZone = ChaseSettings::StartZone::kept_armed;
    chase.leftEdgeOffset = 8;
    chase.headingBounds = {-40, 40};
    chase.arrivalClip = "1_shark_app";
    chase.bossDelay = 0.5f;
    chase.strokeEvent = "youyong";
    chase.strokeClips = {"1_shark_swim1", "1_shark_swim2", "1_shark_swim3",
                         "1_shark_swim4", "1_shark_swim5", "1_shark_swim6"};
    chase.turnFactor = 0.04f;
    chase.turnAfterMove = true;
    chase.paceStep = 0.2f;
    chase.lungePace = 1;
    // The give-up fades the boss music itself, once.
    chase.stopBossFade = 0;
}

ChaseFrame::Wiring ChaseShake::wiring() {
    // These are addresses of this object's own fields, not copies, so a speed that BiteAim writes
    // to moveSpeed is visible through the wiring at once.
    return {.startZone = &chaseColl,
            .mouth = &mouse,
            .stopZone = &sadColl,
            .hint = &fingerGuide,
            .skeleton = &shakeSkelet,
            .speed = &moveSpeed,
            .pace = &tempSpeed,
            .heading = &roteZ};
}

ChaseFrame::Pursuit ChaseShake::pursuit() const {
    // Has to come first: _shakeAnim starts as swimming, so without this test a shark that is still
    // waiting would already steer.
    if (!isChase) return Pursuit::still;
    if (_shakeAnim == ShakeAnim::swimming) return Pursuit::steer;
    if (_shakeAnim == ShakeAnim::bite) return Pursuit::lunge;
    return Pursuit::still;
}

void ChaseShake::SetShakeAnim(ShakeAnim value) {
    // Asking for the current state does nothing, so a running loop is not restarted and a bite
    // does not schedule its sound twice.
    if (value == _shakeAnim) return;
    _shakeAnim = value;
    switch (value) {
        case ShakeAnim::swimming:
            play_clip(shakeSkelet.get(), "youyong", true);
            break;
        case ShakeAnim::idle:
            play_clip(shakeSkelet.get(), "idle", true);
            break;
        case ShakeAnim::bite:
            // The sound is set for 0.3 s into the bite, just ahead of the 0.4 s mark at which
            // BiteAim decides between hit and miss.
            App::MgrTool().YieldMethod(
                0.3f, [] { App::MgrAudio().Play("1_shark_bite", false, 1, 1); }, this);
            play_clip(shakeSkelet.get(), "yao", false);
            break;
        case ShakeAnim::sad:
            play_clip(shakeSkelet.get(), "nanshou", false);
            break;
    }
}

void ChaseShake::on_start() {
    ChaseFrame::on_start();
    listen_player(wallRote.get(), true, [this](engine::GameObject& body) {
        if (auto* t = turtle::Of(body)) {
            seaTurle = engine::Ref<SeaTurtleCtr>(t);
            t->climpRoteZ = {30, 60};
        }
    });
}

void ChaseShake::OnChaseStart(SteeredCharacter& creature) {
    SetShakeAnim(ShakeAnim::swimming);
    // The cast gives null for any other creature. The chase still starts then, but the turtle's
    // animation and speed changes are skipped.
    auto* t = dynamic_cast<SeaTurtleCtr*>(&creature);
    seaTurle = engine::Ref<SeaTurtleCtr>(t);
    screenPos = level_math::ScreenFractionToWorld(0, 0.5f);
    if (t) {
        if (auto* s = t->seaTurtleSkelet.get()) s->set_animation(0, "youyong_yansu", true);
        turtle::SetAnim(*t, turtle::Anim::swimming);
    }
    isChase = true;
}

void ChaseShake::OnMouth(bool entered) {
    if (!entered) {
        // Cleared before the guard below, so that leaving the mouth during a bite is noticed;
        // BiteAim reads the flag 0.4 s in and treats false as a miss.
        isExistMouse = false;
        return;
    }
    // Before the chase the predator only waits; its mouth bites nobody.
    if (!isChase || _shakeAnim == ShakeAnim::bite) return;
    isExistMouse = true;
    start_routine(BiteAim());
}

void ChaseShake::OnStopByCreature() {
    // Once: a second fade-down would start the stopped boss music again at full volume.
    if (given_up_) return;
    given_up_ = true;
    // Setting sad also makes pursuit() return still, and a BiteAim that is waiting will not put
    // the shark back to swimming.
    SetShakeAnim(ShakeAnim::sad);
    App::MgrData().AudioFadeInOrOut("bgm_boss", 1, 0, 3);
}

// On a miss the shark slows to 4 at 0.4 s and swims on at 15 from 1.1 s. On a hit the turtle is
// bitten at 0.4 s, the shark swims again at speed 4 from 1.3 s, the turtle speeds up at 1.7 s, and
// at 2.5 s both get their normal pace back.
engine::Routine ChaseShake::BiteAim() {
    if (_shakeAnim == ShakeAnim::sad) co_return;
    SetShakeAnim(ShakeAnim::bite);
    co_await engine::wait_seconds(0.4f);
    if (!isExistMouse) {
        moveSpeed = 4;
        co_await engine::wait_seconds(0.7f);
        if (_shakeAnim != ShakeAnim::sad) {
            SetShakeAnim(ShakeAnim::swimming);
            moveSpeed = 15;
        }
        co_return;
    }
    if (_shakeAnim == ShakeAnim::sad) co_return;
    if (auto* t = seaTurle.get()) turtle::SetAnim(*t, turtle::Anim::bited);
    co_await engine::wait_seconds(0.9f);
    if (_shakeAnim != ShakeAnim::sad) {
        SetShakeAnim(ShakeAnim::swimming);
        moveSpeed = 4;
    }
    co_await engine::wait_seconds(0.4f);
    if (auto* t = seaTurle.get()) {
        turtle::SetAnim(*t, turtle::Anim::swimQuick);
        t->tempSpeed += 1;
    }
    co_await engine::wait_seconds(0.8f);
    if (auto* t = seaTurle.get()) {
        turtle::SetAnim(*t, turtle::Anim::swimming);
        // Written as a fixed 8 and not as minus 1, so the turtle ends at 8 whatever its speed was
        // before the boost.
        t->tempSpeed = 8;
    }
    moveSpeed = 12;
}

using ShakeAnimState = ChaseShake::ShakeAnim;
ENGINE_ENUM(ShakeAnimState, {"swimming", ShakeAnimState::swimming}, {"idle", ShakeAnimState::idle},
            {"bite", ShakeAnimState::bite}, {"sad", ShakeAnimState::sad});

// given_up_ is not registered; it is plain run-time state that starts false with each new object.
ENGINE_COMPONENT(ChaseShake) {
    t.field("_shakeAnim", &ChaseShake::_shakeAnim);
    t.field("shakeSkelet", &ChaseShake::shakeSkelet);
    t.field("chaseColl", &ChaseShake::chaseColl);
    t.field("mouse", &ChaseShake::mouse);
    t.field("sadColl", &ChaseShake::sadColl);
    t.field("wallRote", &ChaseShake::wallRote);
    t.field("fingerGuide", &ChaseShake::fingerGuide);
    t.field("moveSpeed", &ChaseShake::moveSpeed);
    t.field("seaTurle", &ChaseShake::seaTurle);
    t.field("screenPos", &ChaseShake::screenPos);
    t.field("tempSpeed", &ChaseShake::tempSpeed);
    t.field("roteZ", &ChaseShake::roteZ);
    t.field("isExistMouse", &ChaseShake::isExistMouse);
    t.field("isChase", &ChaseShake::isChase);
}

}  // namespace dinosea
