/*
 * Runs a chase through trigger zones: the start zone ties the predator to the turtle, and each
 * physics step then moves it along its own heading and turns it towards the turtle. _shakeAnim is
 * both the clip shown and the state that the step reads, so changes go through SetShakeAnim.
 * BiteAim starts from the mouse zone, tells a hit from a miss by isExistMouse after a pause, and
 * sets the speeds that follow. The end zone sets sad, which the routine checks before it returns
 * to swimming.
 */
#include "levels/common/ChaseShake.h"

#include "characters/SeaTurtleCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/LevelMath.h"
#include "levels/common/TurtleControl.h"

namespace dinosea {

namespace {
constexpr float kSpeedStep = 0.2f;
constexpr float kTurn = 0.04f;
constexpr float kOffScreen = 8;

bool IsPlayer(engine::Collider& other) {
    return other.game_object().compare_tag("Player");
}

// Subscribes a handler to a zone's enter or exit event and passes on only colliders tagged Player.
// A zone left unset is skipped, so a level can do without it.
void OnZone(engine::Ref<engine::GameObject>& zone, engine::Component& owner, bool enter,
            std::function<void(engine::Collider&)> handler) {
    engine::GameObject* go = zone.get();
    if (!go) return;
    auto* relay = Collider2DEvent::Get(go);
    auto wrapped = [handler = std::move(handler)](engine::GameObject*, engine::Collider& other) {
        if (IsPlayer(other)) handler(other);
    };
    if (enter)
        relay->Event_TriggerEnter2D.Add(&owner, wrapped);
    else
        relay->Event_TriggerExit2D.Add(&owner, wrapped);
}
}  // namespace

void ChaseShake::SetShakeAnim(ShakeAnim value) {
    // Setting the same state again does nothing, which also keeps a second bite sound from being
    // scheduled.
    if (value == _shakeAnim) return;
    _shakeAnim = value;
    const char* clip = nullptr;
    bool loop = true;
    switch (value) {
        case ShakeAnim::swimming:
            clip = "youyong";
            break;
        case ShakeAnim::idle:
            clip = "idle";
            break;
        case ShakeAnim::bite:
            clip = "yao";
            loop = false;
            // The sound comes 0.3 seconds into the bite, just before BiteAim looks at 0.4 seconds
            // whether the turtle is still there.
            App::MgrTool().YieldMethod(
                0.3f, [] { App::MgrAudio().Play("1_shark_bite", false, 1, 1); }, this);
            break;
        case ShakeAnim::sad:
            clip = "nanshou";
            loop = false;
            break;
    }
    if (auto* s = shakeSkelet.get(); s && s->current_animation(0) != clip)
        s->set_animation(0, clip, loop);
}

// The distance is signed: 3 gives 1, 7 gives 0.6 and 12 gives 0.3, while a turtle behind the
// predator has a negative value and also gives 1.
float ChaseShake::StrokeVolume(float dx) {
    if (dx < 5) return 1;
    if (dx > 5 && dx < 10) return 0.6f;
    return 0.3f;
}

void ChaseShake::on_start() {
    OnZone(chaseColl, *this, true,
           [this](engine::Collider& other) { StartChase(other.game_object()); });
    OnZone(mouse, *this, true, [this](engine::Collider&) {
        // Before the chase the predator only waits; its mouth bites nobody.
        if (!isChase || _shakeAnim == ShakeAnim::bite) return;
        // Set before the routine starts, because the exit handler below may clear it during the
        // routine's first wait; that is how an escape is noticed.
        isExistMouse = true;
        start_routine(BiteAim());
    });
    OnZone(mouse, *this, false, [this](engine::Collider&) { isExistMouse = false; });
    OnZone(sadColl, *this, true, [this](engine::Collider&) { GiveUp(); });
    // Works without a chase too: it takes hold of the turtle and narrows its angle limits to 30 to
    // 60.
    OnZone(wallRote, *this, true, [this](engine::Collider& other) {
        if (auto* t = turtle::Of(other.game_object())) {
            seaTurle = engine::Ref<SeaTurtleCtr>(t);
            t->climpRoteZ = {30, 60};
        }
    });
    if (auto* s = shakeSkelet.get())
        s->on_event(*this, [this](const engine::AnimationEvent& e) {
            if (e.name == "youyong") OnStroke();
        });
}

void ChaseShake::StartChase(engine::GameObject& body) {
    // The zone stays armed, but a chase under way is not started again: that would swap the
    // creature's speeds a second time and restart the music.
    if (isChase) return;
    auto* t = turtle::Of(body);
    if (!t) return;
    SetShakeAnim(ShakeAnim::swimming);
    seaTurle = engine::Ref<SeaTurtleCtr>(t);
    screenPos = level_math::ScreenFractionToWorld(0, 0.5f);
    // Places the predator 8 units left of the screen's left edge at mid height: an edge at x -12
    // puts it at -20.
    transform().set_position({screenPos.x - kOffScreen, screenPos.y, 0});
    t->isChase = true;
    if (auto* s = t->seaTurtleSkelet.get()) s->set_animation(0, "youyong_yansu", true);
    turtle::SetAnim(*t, turtle::Anim::swimming);
    turtle::SetState(*t, turtle::State::systemStr);
    // The order matters: the turtle's own speed is saved before it is overwritten. With 6 for the
    // turtle and 10 here, tempSpeed and chaseMinSpeed become 6 and moveSpeed becomes 10.
    t->tempSpeed = t->moveSpeed;
    t->moveSpeed = moveSpeed;
    t->chaseMinSpeed = t->tempSpeed;
    t->climpRoteZ = {-40, 40};
    isChase = true;
    auto& data = App::MgrData();
    data.AudioFadeInOrOut("bgm2", 1, 0, 1);
    data.PlayAdudio("1_shark_app", false, 1, 1);
    App::MgrTool().YieldMethod(
        0.5f, [] { App::MgrData().AudioFadeInOrOut("bgm_boss", 0, 1, 1); }, this);
}

void ChaseShake::GiveUp() {
    // Once: a second fade-down would start the stopped boss music again at full volume.
    if (given_up_) return;
    given_up_ = true;
    if (auto* hint = fingerGuide.get()) hint->set_active(false);
    // Neither branch of the physics step handles sad, so the predator stops there. isChase stays
    // true, so the start zone cannot begin another chase.
    SetShakeAnim(ShakeAnim::sad);
    App::MgrData().AudioFadeInOrOut("bgm_boss", 1, 0, 3);
}

void ChaseShake::on_physics_step() {
    if (!isChase) return;
    float dt = engine::Time::fixed_delta();
    auto& tr = transform();
    if (_shakeAnim == ShakeAnim::swimming) {
        if (auto* t = seaTurle.get())
            roteZ = MgrData::Anglez(t->transform().position(), tr.position());
        // The speed changes by at most 0.2 a step, so going from 4 to 10 takes 30 steps and jumps
        // in moveSpeed are smoothed out.
        tempSpeed = engine::move_towards(tempSpeed, moveSpeed, kSpeedStep);
        tr.translate_local({tempSpeed * dt, 0});
        tr.set_rotation(level_math::TurnTowards(tr.rotation(), roteZ, kTurn));
    } else if (_shakeAnim == ShakeAnim::bite) {
        // A bite carries the swimming speed over and lets it sink towards 1, without steering, so
        // the predator lunges straight ahead.
        tr.translate_local({tempSpeed * dt, 0});
        tempSpeed = engine::move_towards(tempSpeed, 1, kSpeedStep);
    }
}

// A miss returns to swimming 1.1 seconds after the bite began, with speed 15 to catch up. A hit
// returns after 1.3 seconds at speed 4, which gives the turtle room; the turtle's burst begins at
// 1.7 seconds, and at 2.5 it ends and the predator speeds up to 12.
engine::Routine ChaseShake::BiteAim() {
    if (_shakeAnim == ShakeAnim::sad) co_return;
    SetShakeAnim(ShakeAnim::bite);
    co_await engine::wait_seconds(0.4f);
    if (!isExistMouse) {
        moveSpeed = 4;
        co_await engine::wait_seconds(0.7f);
        // The end zone may have been entered during the wait; going back to swimming then would
        // set a predator that has given up moving again.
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
        t->tempSpeed = 8;
    }
    moveSpeed = 12;
}

// Called by the skeleton's "youyong" event, so the sounds keep time with the strokes. The event
// can also come before the chase, when there is nobody to measure the distance to.
void ChaseShake::OnStroke() {
    if (!isChase) return;
    auto* t = seaTurle.get();
    if (!t) return;
    float dx = t->transform().position().x - transform().position().x;
    if (auto* s = App::MgrAudio().RandomPlay({"1_shark_swim1", "1_shark_swim2", "1_shark_swim3",
                                              "1_shark_swim4", "1_shark_swim5", "1_shark_swim6"},
                                             false))
        s->set_volume(StrokeVolume(dx));
}

using ShakeAnimState = ChaseShake::ShakeAnim;
ENGINE_ENUM(ShakeAnimState, {"swimming", ShakeAnimState::swimming}, {"idle", ShakeAnimState::idle},
            {"bite", ShakeAnimState::bite}, {"sad", ShakeAnimState::sad});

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
