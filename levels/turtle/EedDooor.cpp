/*
 * Plays the way out of the level as one long timed sequence. OnTap locks the lever and starts
 * MoveTarget, which moves hero, camera and baby turtle with tweens, waits out their durations and
 * finally calls Load. The gears are driven from the side: an event in the hero's animation sets
 * isRote, on_physics_step moves them while it is set, and MoveTarget clears it. SkeletAphe and
 * ParticlePlay run alongside to fade the falls. Since objects may go away during a wait, the
 * routines read their refs again afterwards.
 */
#include "levels/turtle/EedDooor.h"

#include <algorithm>

#include "characters/DinSwimming.h"
#include "characters/TurtleFllower.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/FingerGuideClick.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/HeroControl.h"
#include "levels/common/LevelMath.h"
#include "levels/turtle/AvatarRote.h"

namespace dinosea {

namespace {
// Units per second for hero and baby alike; a tween's duration is the distance divided by this, so
// 12 units take 4 s.
constexpr float kSwimSpeed = 3;
constexpr float kGearTurn = 2.1f;
constexpr float kGearRise = 0.05f;
constexpr float kTick = 0.1f;
constexpr int kSprayTicks = 11;
constexpr int kParticleTicks = 18;
constexpr int kShrinkTicks = 6;

// Does nothing when the marker is already gone or carries no AvatarRote, so callers need no check
// of their own.
void RemoveMarker(engine::Ref<engine::GameObject>& marker) {
    if (auto* m = marker.get())
        if (auto* rote = m->get_component<AvatarRote>()) rote->GameDestroy();
}
}  // namespace

void EedDooor::on_start() {
    engine::TapListener::get(game_object()).on_click.add(this, [this](engine::GameObject&) {
        OnTap();
    });
    if (auto* hero = dinState.get())
        if (auto* skelet = hero->dinSkeletAnim.get())
            skelet->on_event(*this,
                             [this](const engine::AnimationEvent& e) { OnHeroEvent(e.name); });
}

void EedDooor::OnTap() {
    if (isClick) return;
    // Set before anything else so that a further tap is ignored while the sequence runs.
    isClick = true;
    App::MgrAudio().Play("common_click", false, 1, 1);
    // Nothing in this class enables these again, so they remain off even after MoveTarget has
    // cleared isClick.
    for (auto* c : game_object().get_components<engine::Collider>()) c->set_enabled(false);
    App::MgrTool().TweenShake(&game_object(), 0);
    if (auto* hero = dinState.get()) {
        hero::WriteState(*hero, hero::State::systemCtr);
        hero::SetAnim(*hero, hero::Anim::swim);
    }
    start_routine(MoveTarget());
    RemoveMarker(_DoorIcon);
    if (auto* help = _FingerHelp.get())
        if (auto* guide = help->get_component<FingerGuideClick>()) guide->FingerGuideDestroy();
}

void EedDooor::OnHeroEvent(const std::string& name) {
    if (name == "xiangxia") {
        App::MgrAudio().Play("anm_gear", false, 1, 1);
        isRote = true;
        if (auto* r = rocker.get()) r->set_active(false);
    } else if (name == "songkai") {
        if (auto* r = rocker.get()) {
            r->set_active(true);
            r->transform().set_local_rotation(12.4f);
        }
    }
}

// The amounts are per physics step, so the total travel depends on how long isRote stays set: 20
// steps turn gear1 by 42 and raise gear2 by 1 unit.
void EedDooor::on_physics_step() {
    if (!isRote) return;
    if (auto* g = gear1.get()) g->transform().rotate_z(kGearTurn);
    if (auto* g = gear2.get()) {
        engine::Vec3 p = g->transform().local_position();
        g->transform().set_local_position({p.x, p.y + kGearRise, p.z});
    }
}

engine::Routine EedDooor::MoveTarget() {
    TurtleFllower* baby = turtle.get();
    DinSwimming* hero = dinState.get();
    if (!hero) co_return;
    if (baby) {
        if (auto* s = baby->turtleSkelet.get()) s->time_scale = 1;
        for (auto* c : baby->game_object().get_components<engine::Collider>())
            c->set_enabled(false);
        baby->isDoor = true;
        baby->transform().set_local_scale({1, 1, 1});
    }
    hero::WriteState(*hero, hero::State::cameraCtr);
    // With the body frozen, the tweens below are what moves the hero, without physics pulling
    // against them.
    if (auto* b = hero->dinRigi.get()) b->set_constraints(engine::Constraints::freeze_all);
    engine::Vec3 from = hero->transform().position();
    // One duration serves the hero's move, its turn and the camera, so all three finish together
    // when the wait on moveTime ends.
    moveTime = engine::Vec2::distance(from.xy(), targetPos) / kSwimSpeed;
    engine::Tweens::rotate_to(&hero->game_object(), targetRoteZ, moveTime);
    engine::PositionTween::begin(hero->game_object(), moveTime, {targetPos, from.z}, true);
    engine::Vec3 lever = transform().position();
    if (auto* c = cam.get())
        engine::PositionTween::begin(*c, moveTime, {lever.x - 3, lever.y, -10});
    // Kept for the whole routine, so the ending chosen after the waits matches the tween started
    // here even if isFollow changes in between.
    bool following = baby && baby->isFollow;
    if (following) {
        // The extra 3.3 s equal the 1.5 s and 1.8 s waits of the push below, so the baby arrives
        // at the moment the gears stop.
        engine::PositionTween::begin(baby->game_object(), moveTime + 3.3f,
                                     {turtlePos0, baby->transform().position().z}, true);
        engine::Tweens::rotate_to(&baby->game_object(), 20, moveTime);
    }
    co_await engine::wait_seconds(moveTime);
    if (!(hero = dinState.get())) co_return;
    if (!following && (baby = turtle.get())) {
        // A baby that was left behind is put 3 units left of and 1 below the view's (0, 0) point,
        // to swim in from there. This has to wait for the camera to arrive, because the point
        // depends on where the camera is.
        engine::Vec3 corner = engine::Camera::main_plane_point({0, 0});
        baby->transform().set_position({corner.x - 3, corner.y - 1, 0});
    }
    hero::SetAnim(*hero, hero::Anim::pushDoor);
    co_await engine::wait_seconds(1.5f);
    // Both routines run beside this one and are not waited for. ParticlePlay's 18 ticks of 0.1 s
    // take about as long as the 1.8 s wait that follows.
    start_routine(SkeletAphe());
    start_routine(ParticlePlay());
    co_await engine::wait_seconds(1.8f);
    isRote = false;
    co_await engine::wait_seconds(1.367f);
    if (auto* p = fallPar1.get()) p->stop();
    isClick = false;
    if (auto* c = coll.get()) c->set_active(false);
    hero = dinState.get();
    baby = turtle.get();
    // Both endings need hero and baby; if either is gone, the routine stops here and does not
    // reach Load.
    if (!hero || !baby) co_return;
    // A baby that came along cheers first and then swims off. In the other case it swims in first
    // and the cheering comes after.
    if (following) {
        baby->isFollow = false;
        if (auto* p = baby->swimpar.get()) p->stop();
        hero::SetFollower(*baby, hero::Follower::idle);
        hero::SetAnim(*hero, hero::Anim::happy);
        co_await engine::wait_seconds(2.33f);
        if ((hero = dinState.get())) hero::SetAnim(*hero, hero::Anim::idle);
        if ((baby = turtle.get())) hero::SetFollower(*baby, hero::Follower::happy);
        co_await engine::wait_seconds(1.7f);
        SwimPos();
        // SwimPos has just computed seaTime, so the call must stay ahead of this wait.
        co_await engine::wait_seconds(seaTime);
        if ((baby = turtle.get())) {
            if (auto* p = baby->swimpar.get()) p->play();
            hero::SetFollower(*baby, hero::Follower::end);
        }
    } else {
        hero::SetAnim(*hero, hero::Anim::idle);
        SwimPos();
        co_await engine::wait_seconds(seaTime);
        if ((hero = dinState.get())) hero::SetAnim(*hero, hero::Anim::happy);
        if ((baby = turtle.get())) {
            hero::SetFollower(*baby, hero::Follower::idle);
            if (auto* p = baby->swimpar.get()) p->stop();
        }
        co_await engine::wait_seconds(2.33f);
        if ((hero = dinState.get())) hero::SetAnim(*hero, hero::Anim::idle);
        if ((baby = turtle.get())) hero::SetFollower(*baby, hero::Follower::happy);
        co_await engine::wait_seconds(1.7f);
        if ((baby = turtle.get())) {
            hero::SetFollower(*baby, hero::Follower::end);
            if (auto* p = baby->swimpar.get()) p->play();
        }
    }
    Load();
}

void EedDooor::SwimPos() {
    TurtleFllower* baby = turtle.get();
    if (!baby) return;
    hero::SetFollower(*baby, hero::Follower::followerSwim);
    RemoveMarker(headAnt);
    engine::Vec3 p = baby->transform().position();
    // Measured from where the baby is now: 9 units to turtlePos give 3 s.
    seaTime = engine::Vec2::distance(p.xy(), turtlePos) / kSwimSpeed;
    engine::PositionTween::begin(baby->game_object(), seaTime, {turtlePos, p.z}, true);
    engine::Tweens::rotate_to(&baby->game_object(), 20, seaTime);
}

void EedDooor::Load() {
    App::MgrLevel().Load(sceneName, 3, LoadType::LoadingStreamFadeAsync);
}

engine::Routine EedDooor::SkeletAphe() {
    co_await engine::wait_seconds(0.2f);
    auto* spray = fallsSkelet.get();
    if (!spray) co_return;
    spray->game_object().set_active(true);
    spray->set_animation(0, "idle", true);
    // The spray shows at full strength at once, then fades out in eleven ticks.
    spray->color = {1, 1, 1, 1};
    co_await engine::wait_seconds(kTick);
    co_await engine::wait_seconds(kTick);
    // Alpha runs from 1.0 at i = 10 down to 0 at i = 0, so the first tick still shows full
    // strength. The clamp keeps rounding from leaving the 0 to 1 range.
    for (int i = kSprayTicks - 1; i >= 0; --i) {
        if ((spray = fallsSkelet.get()))
            spray->color.a = std::clamp(static_cast<float>(i) * kTick, 0.0f, 1.0f);
        co_await engine::wait_seconds(kTick);
    }
}

// Works out the whole course in advance. The rate falls from 100 to 15 in steps of 5, the radius
// starts to grow at i = 10, and the last six ticks, from i = 12, bring the size from 0.5 down to
// about 0.
std::vector<EedDooor::ParticleTick> EedDooor::ParticleTicks() {
    std::vector<ParticleTick> ticks;
    float size = 0.5f;
    for (int i = 0; i < kParticleTicks; ++i) {
        float rate = 100 - 5.0f * static_cast<float>(i);
        bool shrinking = i >= kParticleTicks - kShrinkTicks;
        // The exact comparison with 50 holds because these rates are whole numbers, which a float
        // stores exactly. The max matters because repeated subtraction of 0.1 can end slightly
        // below 0, and a negative size would be read as unchanged.
        ticks.push_back({rate, rate == 50, shrinking ? std::max(size, 0.0f) : -1});
        if (shrinking) size -= 0.1f;
    }
    return ticks;
}

engine::Routine EedDooor::ParticlePlay() {
    if (auto* p = fallPar.get()) p->play();
    if (auto* p = fallPar1.get()) {
        p->play();
        engine::Vec3 at = p->transform().position();
        engine::PositionTween::begin(p->game_object(), 1, {at.x, at.y + 1, 0}, true).delay = 0.5f;
    }
    for (const ParticleTick& tick : ParticleTicks()) {
        if (auto* p = fallPar1.get()) {
            p->emission_rate = tick.rate;
            if (tick.widen) {
                // The radius tween starts about 1 s in and lasts 1 s, so it outlives this loop.
                // Its callback therefore holds a ref and tests it before each write.
                engine::Ref<engine::ParticleSystem> ref(p);
                engine::Tweens::value(
                    p->emitter_radius, 2, 1,
                    [ref](float r) {
                        if (ref) ref->emitter_radius = r;
                    },
                    p);
            }
            if (tick.size >= 0) p->start_size = tick.size;
        }
        co_await engine::wait_seconds(kTick);
    }
}

// moveTime is registered, but MoveTarget computes it before reading it, so a stored value has no
// effect on the sequence.
ENGINE_COMPONENT(EedDooor) {
    t.field("dinState", &EedDooor::dinState);
    t.field("targetPos", &EedDooor::targetPos);
    t.field("targetRoteZ", &EedDooor::targetRoteZ);
    t.field("rocker", &EedDooor::rocker);
    t.field("gear1", &EedDooor::gear1);
    t.field("gear2", &EedDooor::gear2);
    t.field("moveTime", &EedDooor::moveTime);
    t.field("isRote", &EedDooor::isRote);
    t.field("isClick", &EedDooor::isClick);
    t.field("turtle", &EedDooor::turtle);
    t.field("coll", &EedDooor::coll);
    t.field("turtlePos0", &EedDooor::turtlePos0);
    t.field("turtlePos", &EedDooor::turtlePos);
    t.field("headAnt", &EedDooor::headAnt);
    t.field("_DoorIcon", &EedDooor::_DoorIcon);
    t.field("_FingerHelp", &EedDooor::_FingerHelp);
    t.field("cam", &EedDooor::cam);
    t.field("seaTime", &EedDooor::seaTime);
    t.field("sceneName", &EedDooor::sceneName);
    t.field("fallsSkelet", &EedDooor::fallsSkelet);
    t.field("fallPar", &EedDooor::fallPar);
    t.field("fallPar1", &EedDooor::fallPar1);
}

}  // namespace dinosea
