#include "levels/jellyfish/AnkangEnemy.h"

#include "characters/SwimMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/PositionTween.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/LevelMath.h"
#include "levels/jellyfish/Jellyfish.h"

namespace dinosea {

namespace {
using Anim = AnkangEnemy::ankangAnimType;
constexpr const char* kSwimLoop = "2_monk_swim_loop";
constexpr float kTurn = 0.05f;
constexpr float kBehindEdge = 2;

void Watch(engine::Ref<engine::GameObject>& zone, engine::Component& owner,
           std::function<void(engine::Collider&)> on_enter) {
    if (auto* z = zone.get())
        Collider2DEvent::Get(z)->Event_TriggerEnter2D.Add(
            &owner, [on_enter = std::move(on_enter)](engine::GameObject*, engine::Collider& other) {
                on_enter(other);
            });
}
}  // namespace

void AnkangEnemy::_AnkangAnim(ankangAnimType value) {
    if (value == _ankangAnim) return;
    auto* s = ankangSkelet.get();
    auto clip_once = [s](const char* clip, bool loop) {
        if (s && s->current_animation(0) != clip) s->set_animation(0, clip, loop);
    };
    switch (value) {
        case Anim::idle:
            clip_once("idle", true);
            break;
        case Anim::bite:
            clip_once("youyong_yao2", false);
            App::MgrTool().YieldMethod(
                0.3f, [] { App::MgrAudio().Play("2_monk_bite", false, 1, 1); }, this);
            break;
        case Anim::swim:
            clip_once("youyong", true);
            break;
        case Anim::cards:
            clip_once("yabian", true);
            break;
    }
    _ankangAnim = value;
}

void AnkangEnemy::BiteState(ankangAnimType value) {
    if (_ankangAnim != Anim::cards) _AnkangAnim(value);
}

void AnkangEnemy::on_start() {
    Watch(chase, *this, [this](engine::Collider& other) {
        if (other.game_object().compare_tag("Player")) StartChase();
    });
    Watch(mouse, *this, [this](engine::Collider& other) {
        if (other.game_object().compare_tag("Player")) start_routine(BiteAcleph());
    });
    Watch(stop, *this, [this](engine::Collider& other) {
        if (other.game_object().compare_tag("Mouse")) {
            Stuck();
        } else if (other.game_object().compare_tag("Player") && !isEnd) {
            if (auto* jelly = acalephState.get()) jelly->isChase = false;
            start_routine(EndPos());
            App::MgrData().AudioFadeInOrOut("bgm_boss", 1, 0, 2);
        }
    });
}

void AnkangEnemy::StartChase() {
    if (auto* zone = chase.get()) zone->set_active(false);
    engine::Vec3 edge = level_math::ScreenFractionToWorld(0, 0.5f);
    camLeft = edge.xy();
    transform().set_position({camLeft.x - kBehindEdge, camLeft.y, 0});
    if (auto* s = ankangSkelet.get()) s->game_object().set_active(true);
    if (auto* jelly = acalephState.get()) {
        jelly->isChase = true;
        jelly->_AcaleAnim(jellyfish::Anim::swimming);
        jellyfish::WriteCtr(*jelly, jellyfish::Ctr::systemCtr);
        jelly->chaseAngleClimp = {-60, 60};
        jelly->tempSpeed = jelly->maxSpeed;
        jelly->chaseMinSpeed = jelly->maxSpeed;
        jelly->maxSpeed = speed;
    }
    _AnkangAnim(Anim::swim);
    auto& data = App::MgrData();
    data.AudioFadeInOrOut("bgm2", 1, 0, 1);
    App::MgrTool().YieldMethod(
        1.5f, [] { App::MgrData().AudioFadeInOrOut("bgm_boss", 0, 1, 1); }, this);
    data.PlayAdudio("2_monk_app", false, 1, 1);
    data.AudioFadeInOrOut(kSwimLoop, 0, 1, 1.5f);
}

void AnkangEnemy::Stuck() {
    _AnkangAnim(Anim::cards);
    auto& audio = App::MgrAudio();
    audio.Play("2_monk_stuck", false, 1, 1);
    if (audio.IsPlaying(kSwimLoop)) audio.Stop(kSwimLoop);
    if (auto* hint = fingerGuide.get()) hint->set_active(false);
}

void AnkangEnemy::on_physics_step() {
    if (_ankangAnim != Anim::swim && _ankangAnim != Anim::bite) return;
    if (_ankangAnim == Anim::swim) {
        if (AcalephSwimming* jelly = acalephState.get()) {
            angleZ = MgrData::Anglez(jelly->transform().position(), transform().position());
            transform().set_rotation(
                level_math::TurnTowards(transform().rotation(), angleZ, kTurn));
        }
    }
    swim::move_forward(transform(), speed * engine::Time::fixed_delta());
}

engine::Routine AnkangEnemy::BiteAcleph() {
    if (isEnd) co_return;
    if (auto* jelly = acalephState.get()) jelly->tempSpeed = 5;
    BiteState(Anim::bite);
    App::MgrData().AudioFadeInOrOut(kSwimLoop, 1, 0, 1.5f);
    co_await engine::wait_seconds(0.3f);

    if (isEnd) co_return;
    if (auto* jelly = acalephState.get()) {
        jelly->_AcaleAnim(jellyfish::Anim::bite);
        jelly->tempSpeed = 10;
    }
    speed = 4;
    co_await engine::wait_seconds(0.4f);

    if (isEnd) co_return;
    BiteState(Anim::swim);
    co_await engine::wait_seconds(0.9f);

    if (isEnd) co_return;
    App::MgrData().AudioFadeInOrOut(kSwimLoop, 1, 0, 1.5f);
    if (auto* jelly = acalephState.get()) {
        jelly->tempSpeed = 8;
        jelly->_AcaleAnim(jellyfish::Anim::swimming);
    }
    co_await engine::wait_seconds(0.5f);
    speed = 12;
}

engine::Routine AnkangEnemy::EndPos() {
    AcalephSwimming* jelly = acalephState.get();
    if (!jelly) co_return;
    jellyfish::WriteCtr(*jelly, jellyfish::Ctr::camerCtr);
    isEnd = true;
    if (auto* c = cam.get()) engine::PositionTween::begin(*c, 1, camPos, true);
    jelly->_AcaleAnim(jellyfish::Anim::swimNoMove);
    engine::PositionTween::begin(jelly->game_object(), 1, {acaPos.x, acaPos.y, 0}, true);
    co_await engine::wait_seconds(1);

    if ((jelly = acalephState.get())) {
        jelly->_AcaleAnim(jellyfish::Anim::idle);
        jelly->tempSpeed = 8;
    }
    App::MgrAudio().Play("bgm_win", false, 1, 1);
    co_await engine::wait_seconds(1.5f);

    App::MgrAudio().Play("2_end_call", false, 1, 1);
    if (auto* dad = dadSkelet.get()) dad->set_animation(0, "kaixin", true);
    co_await engine::wait_seconds(0.2f);
    if (auto* ma = maSkelet.get()) ma->set_animation(0, "kaixin", true);
    co_await engine::wait_seconds(0.5f);
    if ((jelly = acalephState.get())) jelly->_AcaleAnim(jellyfish::Anim::happy);
    co_await engine::wait_seconds(1.6f);
    if ((jelly = acalephState.get())) jelly->_AcaleAnim(jellyfish::Anim::idle);
    App::MgrLevel().Load("choice", 1, LoadType::LoadingCacheStreamFadeAsync);
}

using AnkangEnemy_ankangAnimType = AnkangEnemy::ankangAnimType;
ENGINE_ENUM(AnkangEnemy_ankangAnimType, {"idle", Anim::idle}, {"bite", Anim::bite},
            {"swim", Anim::swim}, {"cards", Anim::cards});

ENGINE_COMPONENT(AnkangEnemy) {
    using T = AnkangEnemy;
    t.field("_ankangAnim", &T::_ankangAnim);
    t.field("ankangSkelet", &T::ankangSkelet);
    t.field("acalephState", &T::acalephState);
    t.field("mouse", &T::mouse);
    t.field("stop", &T::stop);
    t.field("cam", &T::cam);
    t.field("chase", &T::chase);
    t.field("fingerGuide", &T::fingerGuide);
    t.field("camPos", &T::camPos);
    t.field("acaPos", &T::acaPos);
    t.field("dadSkelet", &T::dadSkelet);
    t.field("maSkelet", &T::maSkelet);
    t.field("isEnd", &T::isEnd);
    t.field("speed", &T::speed);
    t.field("angleZ", &T::angleZ);
    t.field("camLeft", &T::camLeft);
}

}  // namespace dinosea
