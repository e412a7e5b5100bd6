/*
 * Runs the shark as a state machine whose current animation value decides both what it plays and
 * how it moves. Touches arrive from the base class and change the value through _ShakeAnim, which
 * sets the clip, sounds, particles and timers for the new state. The physics step then reads that
 * value and either swims towards the finger, glides to rest or leaves the body alone. Delayed
 * sounds and variants check the value again when they fire, so most effects of a state that has
 * ended are dropped.
 */
#include "characters/SharkCtr.h"

#include "characters/CharacterClips.h"
#include "characters/ChaseBounds.h"
#include "characters/HeadCrossing.h"
#include "characters/SwimMath.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {
namespace {

using Anim = SharkCtr::shakeAnim;

// Several states share a clip: swim and swimNoMove both use "youyong_youxian", so going from one
// to the other leaves a running clip untouched in play_clip.
StateClip clip_of(Anim value) {
    switch (value) {
        case Anim::idle:
            return {"idle", true};
        case Anim::swim:
            return {"youyong_youxian", true};
        case Anim::happy:
            return {"kaixinjiao", false};
        case Anim::suprise:
            return {"idle", false};
        case Anim::eat:
            return {"zhangzui_chi", false};
        case Anim::sad:
            return {"idle_nanguo", false};
        case Anim::chaseSwiming:
            return {"youyong_yansu", true};
        case Anim::bited:
            return {"youyong_beiyao", false};
        case Anim::swimNoMove:
            return {"youyong_youxian", true};
        case Anim::electLight:
            return {"beidianji", true};
        case Anim::gult:
            return {"dage", false};
    }
    // Reached only for a value outside the enum. The empty name makes play_clip return without
    // changing the skeleton.
    return {"", false};
}

// Every clip the SharkCtr's states play, for the data check.
const bool kClipsNamed = CharacterClips::Register("SharkCtr", [] {
    // Collects the names from clip_of alone; the entries of swimOtherName and idleOtherName are
    // not part of this list.
    return CharacterClips::OfStates<Anim>([](Anim a) { return clip_of(a).clip; });
});

const std::vector<std::string> kHurt = {"lshark_hurt1", "lshark_hurt2", "lshark_hurt3"};

}  // namespace

// Setting the current value again returns at once, so timers, sounds and particles are not started
// twice. The new value is stored last; the delayed checks in holds compare against the stored
// field when they run, not when they are created.
void SharkCtr::_ShakeAnim(shakeAnim value) {
    if (value == _shakeAnim) return;
    StateClip c = clip_of(value);
    play_clip(shakeSkelet.get(), c.clip, c.loop);
    auto holds = [this, value] { return still(value); };
    switch (value) {
        case Anim::idle:
            // Picks the resting heading that matches the vertical mirror: 170 when the y scale is
            // negative, otherwise 10. IdleStep turns towards it.
            initIdleRoteZ = transform().local_scale().y < 0 ? 170.0f : 10.0f;
            invoke_repeating("IdleOtherAnim", 5, 4);
            break;
        case Anim::swim:
            start_swim_sounds(0.4f, holds);
            start_particles(swimPar);
            invoke_repeating("SwimOtherAnim", 3, 3);
            break;
        case Anim::chaseSwiming:
        case Anim::swimNoMove:
            start_swim_sounds(0.4f, holds);
            break;
        case Anim::happy:
            play_random_if(0.4f, {"lshark_happy1", "lshark_happy2", "lshark_happy3"}, holds);
            break;
        case Anim::eat:
            // The bite lands whatever the shark does by then.
            App::MgrTool().YieldMethod(
                0.4f,
                [this] {
                    play_random({"4_eat1", "4_eat2", "4_eat3"});
                    if (auto* p = eatPar.get()) p->play();
                },
                this);
            break;
        case Anim::sad:
            // The lower top speed outlasts the state, since nothing in this method puts the
            // earlier value back.
            maxSpeed = 5;
            play_random_if(0.2f, kHurt, holds);
            break;
        case Anim::bited:
            play_random_if(0.2f, kHurt, holds);
            break;
        case Anim::gult:
            play_random_if(0.4f, {"4_fullstomach"}, holds);
            break;
        default:
            break;
    }
    // Each repeating variant belongs to one state, so entering any other state cancels it. The
    // swim particles follow the same rule and also stop for chaseSwiming.
    if (value != Anim::idle) cancel_invoke("IdleOtherAnim");
    if (value != Anim::swim) {
        cancel_invoke("SwimOtherAnim");
        stop_particles(swimPar);
    }
    // Also runs when one swimming state follows another: the old loop ends here and the new state
    // starts its own 0.4 s later.
    stop_swim_loop();
    _shakeAnim = value;
}

// The base call comes first and is required, because it registers the finger handlers that lead to
// FingerDown and FingerUp.
void SharkCtr::on_start() {
    SteeredCharacter::on_start();
    ChaseBounds::watch_triggers(*this, climpRoteZ, {{20, 45}, {-45, -20}, {-20, 45}, {-45, 20}});
    HeadCrossing::watch_creature(*this, headColl.get(), "1_amb_air2");
}

// States not listed here, such as eat, happy and swimNoMove, get no movement, turning or bounds
// clamp from this step.
void SharkCtr::on_physics_step() {
    switch (_shakeAnim) {
        case Anim::swim:
        case Anim::sad:
        case Anim::chaseSwiming:
        case Anim::bited:
        case Anim::electLight:
            // SwimStep is filled by position: x bounds, y bounds, clamp on, top speed, chase
            // bounds, reference object, turn factor, then move before rotating. Reordering its
            // fields would silently change this call.
            creature_swim_step({confimeX, confirmeY, true, maxSpeed, climpRoteZ, rightRotePos.get(),
                                0.05f, false});
            break;
        case Anim::idle:
            IdleStep();
            break;
        default:
            break;
    }
}

void SharkCtr::IdleStep() {
    engine::Transform& t = transform();
    // Sheds up to 0.3 of speed per physics step, so a shark at 6 is at rest after 20 steps. The
    // speed falls under any driver, but the glide and the turn below need player control.
    tempSpeed = engine::move_towards(tempSpeed, 0.0f, 0.3f);
    if (under_player_control()) {
        swim::move_forward(t, tempSpeed * engine::Time::fixed_delta());
        swim::rotate_towards(t, initIdleRoteZ, 0.05f);
    }
    // Clamps after the glide, so an idle shark ends the step inside its area.
    swim::limit_area(t, confimeX, confirmeY);
}

// During a chase each tap adds a burst whoever is in control, while switching to the swim state is
// left to player control. The burst uses isPress as its tap flag, so the routine clears it about
// 0.1 s later even if the finger stays down.
void SharkCtr::FingerDown(int, engine::Vec2) {
    isPress = true;
    if (isChase) chase_tap({maxSpeed, 1, 0.5f, &isPress, [this] { return isChase; }});
    if (!under_player_control()) return;
    // Drops an idle change still pending from an earlier lift, so a quick new press keeps the
    // shark swimming.
    cancel_invoke("IdleAnimState");
    _ShakeAnim(Anim::swim);
}

void SharkCtr::FingerUp(int, engine::Vec2) {
    isPress = false;
    if (under_player_control()) invoke("IdleAnimState", 0.3f);
}

// Runs 0.3 s after a lift and checks again, since control may have changed or a new press may have
// begun in the meantime.
void SharkCtr::IdleAnimState() {
    if (under_player_control() && !isPress) _ShakeAnim(Anim::idle);
}

void SharkCtr::IdleOtherAnim() {
    if (!still(Anim::idle)) return;
    // The variant replaces the idle clip at once, and the looping idle clip is set again after
    // 1.33 s if the shark is still idle, cutting off a variant that runs longer.
    queue_variant(
        shakeSkelet.get(), idleOtherName, "idleOtherName", clip_of(Anim::idle).clip, 1.33f,
        [this] { return still(Anim::idle); }, true);
}

void SharkCtr::SwimOtherAnim() {
    if (!still(Anim::swim)) return;
    queue_variant(
        shakeSkelet.get(), swimOtherName, "swimOtherName", clip_of(Anim::swim).clip, 1,
        [this] { return still(Anim::swim); }, true);
}

using SharkCtr_shakeState = SharkCtr::shakeState;
using SharkCtr_shakeAnim = SharkCtr::shakeAnim;
ENGINE_ENUM(SharkCtr_shakeState, {"player", SharkCtr::shakeState::player},
            {"system", SharkCtr::shakeState::system}, {"camerCtr", SharkCtr::shakeState::camerCtr});
ENGINE_ENUM(SharkCtr_shakeAnim, {"idle", Anim::idle}, {"swim", Anim::swim}, {"happy", Anim::happy},
            {"suprise", Anim::suprise}, {"eat", Anim::eat}, {"sad", Anim::sad},
            {"chaseSwiming", Anim::chaseSwiming}, {"bited", Anim::bited},
            {"swimNoMove", Anim::swimNoMove}, {"electLight", Anim::electLight},
            {"gult", Anim::gult});

// The strings "IdleAnimState", "IdleOtherAnim" and "SwimOtherAnim" are the same ones passed to
// invoke, invoke_repeating and cancel_invoke above; rename them together.
ENGINE_COMPONENT(SharkCtr) {
    using T = SharkCtr;
    t.field("_shakeState", &T::_shakeState);
    t.field("_shakeAnim", &T::_shakeAnim);
    t.field("shakeSkelet", &T::shakeSkelet);
    t.field("sharkRigi", &T::sharkRigi);
    // Inherited members need the explicit type: &T::isPress is a pointer to a member of
    // SteeredCharacter, not of SharkCtr.
    t.field<bool>("isPress", &T::isPress);
    t.field<engine::Vec3>("fingerDownPos", &T::fingerDownPos);
    t.field<float>("angleZ", &T::angleZ);
    t.field<float>("roteZ", &T::roteZ);
    t.field<float>("scaleY", &T::scaleY);
    t.field("initIdleRoteZ", &T::initIdleRoteZ);
    t.field<float>("tempSpeed", &T::tempSpeed);
    t.field("maxSpeed", &T::maxSpeed);
    t.field("rightRotePos", &T::rightRotePos);
    t.field("confimeX", &T::confimeX);
    t.field("confirmeY", &T::confirmeY);
    t.field("swimPar", &T::swimPar);
    t.field("eatPar", &T::eatPar);
    t.field<bool>("isChase", &T::isChase);
    t.field("isChaseShow", &T::isChaseShow);
    t.field("climpRoteZ", &T::climpRoteZ);
    t.field<float>("chaseMinSpeed", &T::chaseMinSpeed);
    t.field("swimOtherName", &T::swimOtherName);
    t.field("idleOtherName", &T::idleOtherName);
    t.field<engine::Ref<engine::GameObject>>("fingerGuide", &T::fingerGuide);
    t.field<float>("timeChase", &T::timeChase);
    t.field<int>("ChaseClickNum", &T::ChaseClickNum);
    t.field<bool>("isFingerShow", &T::isFingerShow);
    t.field("headColl", &T::headColl);
    t.method("IdleAnimState", &T::IdleAnimState);
    t.method("IdleOtherAnim", &T::IdleOtherAnim);
    t.method("SwimOtherAnim", &T::SwimOtherAnim);
}

}  // namespace dinosea
