/*
 * Runs the hunter of a chase built on ChaseFrame. The state in _ankangAnim selects both the clip
 * that plays and, through pursuit(), the way the base moves the predator. The base's hooks change
 * that state: the chase start sets it swimming, the mouth starts the BiteAcleph routine, and the
 * two stop hooks jam the predator or start EndPos. Both routines share isEnd, which EndPos raises
 * so that a bite under way gives up at its next check. EndPos plays the ending and then loads the
 * next level.
 */
#include "levels/jellyfish/AnkangEnemy.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PositionTween.h"
#include "framework/app/App.h"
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
}  // namespace

// Asking for the state already held returns early, so a looping clip is not thrown back to its
// start by a repeated request.
void AnkangEnemy::_AnkangAnim(ankangAnimType value) {
    if (value == _ankangAnim) return;
    auto* s = ankangSkelet.get();
    switch (value) {
        case Anim::idle:
            play_clip(s, "idle", true);
            break;
        case Anim::bite:
            play_clip(s, "youyong_yao2", false);
            // The sound comes 0.3 s into the clip, the same delay after which BiteAcleph makes the
            // jellyfish react, so the two times belong together.
            App::MgrTool().YieldMethod(
                0.3f, [] { App::MgrAudio().Play("2_monk_bite", false, 1, 1); }, this);
            break;
        case Anim::swim:
            play_clip(s, "youyong", true);
            break;
        case Anim::cards:
            play_clip(s, "yabian", true);
            break;
    }
    _ankangAnim = value;
}

// Without this check a bite begun just before the predator jams would set swim again 0.7 s in, and
// pursuit() would go back to steering.
void AnkangEnemy::BiteState(ankangAnimType value) {
    if (_ankangAnim != Anim::cards) _AnkangAnim(value);
}

AnkangEnemy::AnkangEnemy() {
    chase.startZone = ChaseSettings::StartZone::switched_off;
    chase.leftEdgeOffset = kBehindEdge;
    chase.showPredator = true;
    chase.headingBounds = {-60, 60};
    chase.bossDelay = 1.5f;
    chase.arrivalClip = "2_monk_app";
    // BiteAcleph fades and OnStopByPredator stops this sound by the same name, hence the shared
    // constant.
    chase.swimLoop = kSwimLoop;
    chase.turnFactor = kTurn;
    chase.stopBossFade = 2;
    chase.stopHidesHint = false;
    chase.stopEndsChaseMode = true;
}

// Points the base at this component's own fields, among them speed, which BiteAcleph rewrites
// during a bite.
ChaseFrame::Wiring AnkangEnemy::wiring() {
    return {&chaseZone, &mouse, &stop, &fingerGuide, &ankangSkelet, &speed, nullptr, &angleZ};
}

// Both idle and cards end in still, so the predator holds its place until OnChaseStart and again
// once it is jammed.
ChaseFrame::Pursuit AnkangEnemy::pursuit() const {
    if (_ankangAnim == Anim::swim) return Pursuit::steer;
    if (_ankangAnim == Anim::bite) return Pursuit::lunge;
    return Pursuit::still;
}

// The jellyfish wired in acalephState wins over the body passed in; the base's lookup is the
// fallback for an empty reference.
SteeredCharacter* AnkangEnemy::TakeHunted(engine::GameObject* body) {
    if (AcalephSwimming* jelly = acalephState.get()) return jelly;
    return ChaseFrame::TakeHunted(body);
}

void AnkangEnemy::OnChaseStart(SteeredCharacter&) {
    // Fraction 0 across and 0.5 in height is the middle of the screen's left edge, converted to
    // world coordinates.
    camLeft = level_math::ScreenFractionToWorld(0, 0.5f).xy();
    if (AcalephSwimming* jelly = acalephState.get()) jelly->_AcaleAnim(jellyfish::Anim::swimming);
    _AnkangAnim(Anim::swim);
}

void AnkangEnemy::OnMouth(bool entered) {
    if (entered) start_routine(BiteAcleph());
}

void AnkangEnemy::OnStopByPredator() {
    _AnkangAnim(Anim::cards);
    auto& audio = App::MgrAudio();
    audio.Play("2_monk_stuck", false, 1, 1);
    if (audio.IsPlaying(kSwimLoop)) audio.Stop(kSwimLoop);
    if (auto* hint = fingerGuide.get()) hint->set_active(false);
}

// One ending, however often the jellyfish crosses into the end zone.
void AnkangEnemy::OnStopByCreature() {
    if (!isEnd) start_routine(EndPos());
}

engine::Routine AnkangEnemy::BiteAcleph() {
    if (isEnd) co_return;
    if (auto* jelly = acalephState.get()) jelly->tempSpeed = 5;
    BiteState(Anim::bite);
    App::MgrData().AudioFadeInOrOut(kSwimLoop, 1, 0, 1.5f);
    co_await engine::wait_seconds(0.3f);

    if (isEnd) co_return;
    // The reference is read again after a wait, since the jellyfish may have gone in the meantime.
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

// The parents cheer at 2.5 s and 2.7 s, the jellyfish is happy from 3.2 s to 4.8 s, and then the
// level loads.
engine::Routine AnkangEnemy::EndPos() {
    AcalephSwimming* jelly = acalephState.get();
    // Leaving before isEnd is set means that a missing jellyfish does not use up the ending.
    if (!jelly) co_return;
    jellyfish::WriteCtr(*jelly, jellyfish::Ctr::camerCtr);
    // Raised ahead of the first wait, so that another crossing during the ending finds it set.
    isEnd = true;
    if (auto* c = cam.get()) engine::PositionTween::begin(*c, 1, camPos, true);
    jelly->_AcaleAnim(jellyfish::Anim::swimNoMove);
    // This move and the camera's both last 1 s, which the wait below covers before the idle clip
    // starts.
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
    // The scene's name differs from the member's because chase is already the settings object
    // filled in by the constructor.
    t.field("chase", &T::chaseZone);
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
