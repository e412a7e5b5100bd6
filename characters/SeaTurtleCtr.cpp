/*
 * Runs the turtle's states: _SeaTurtleAnim enters one with its clip, timers, particles and drag,
 * and on_physics_step then crawls, swims or coasts to match. SwimStep follows the live finger
 * point under two sets of rules: a chase clamps the heading to climpRoteZ, while free swimming
 * builds tempSpeed up to moveSpeed and restrains the heading near the surface. On land, ScaleX
 * from _SeaDir gives the walk its direction. Lifting the finger leads to an idle after a short
 * wait, except in a chase. Foot events of the skeleton bring the stroke and step sounds and the
 * footprints.
 */
#include "characters/SeaTurtleCtr.h"

#include <cmath>

#include "characters/CharacterClips.h"
#include "characters/ChaseBounds.h"
#include "characters/HeadCrossing.h"
#include "characters/SwimMath.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "framework/app/App.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {
namespace {

using Anim = SeaTurtleCtr::seaTurtleAnim;

// Only swimming depends on isChase. The choice is made when the state is entered, so switching
// isChase in the middle of a swim leaves the running clip as it is until swimming is entered anew.
StateClip clip_of(Anim value, bool isChase) {
    switch (value) {
        case Anim::idle:
            return {"youyong_idle", true};
        case Anim::swimming:
            return {isChase ? "youyong_yansu" : "youyong_youxian", true};
        case Anim::happySwim:
            return {"youyong_kaixin", false};
        case Anim::eatSwim:
            return {"", false};
        case Anim::surpriseSwim:
            return {"youyong_jingya", false};
        case Anim::landIdle:
            return {"ludi_idle", true};
        case Anim::landWalk:
            return {"ludi_pa", true};
        case Anim::bited:
            return {"youyong_beiyao", false};
        case Anim::swimQuick:
            return {"youyong_kuaisu", true};
        case Anim::drop1:
            return {"youyong_kuaisu2", false};
        case Anim::drop2:
            return {"diaoluo", false};
        case Anim::drop3:
            return {"diaoluo_shuili", false};
        case Anim::eat:
            return {"youyong_jujue", false};
        case Anim::upWater1:
            return {"1luidi_tiao", false};
        case Anim::upWater2:
            return {"2ludi_tiao", true};
        case Anim::upWater3:
            return {"3luidi_tiao", false};
        case Anim::downWater:
            return {"", false};
        case Anim::dropLand:
            return {"diaoluo_kongzhong", true};
        case Anim::upLand:
            return {"ludi_shangshatan", false};
        case Anim::landHappy:
            return {"ludi_kaixinjiao", false};
        case Anim::swimNoMove:
            return {"youyong_youxian", true};
    }
    return {"", false};
}

// Every clip the turtle's states play, in and out of a chase, for the data check.
const bool kClipsNamed = CharacterClips::Register("SeaTurtleCtr", [] {
    // Two passes are needed to catch both swimming clips; the other states give the same name in
    // each.
    auto clips = CharacterClips::OfStates<Anim>([](Anim a) { return clip_of(a, false).clip; });
    for (auto& c : CharacterClips::OfStates<Anim>([](Anim a) { return clip_of(a, true).clip; }))
        clips.push_back(c);
    return clips;
});

const std::vector<std::string> kHappy = {"1_tort_happy1", "1_tort_happy2", "1_tort_happy3"};

}  // namespace

// Prepares the new state, clears what belongs to idle and swimming if they are being left, and
// stores the value last. A repeated request returns at once, so pressing again during a swim
// restarts neither the clip nor the variant timer.
void SeaTurtleCtr::_SeaTurtleAnim(seaTurtleAnim value) {
    if (value == _seaTurtleAnim) return;
    StateClip c = clip_of(value, isChase);
    play_clip(seaTurtleSkelet.get(), c.clip, c.loop);
    switch (value) {
        case Anim::idle:
            invoke_repeating("IdleOtherAnim", 3, 5);
            // Reads the flip from the transform and stores the angle that IdleStep turns to: 30
            // upright, or 150, its mirror image, when y is negative.
            initIdleRoteZ = transform().local_scale().y < 0 ? 150.0f : 30.0f;
            break;
        case Anim::swimming:
            invoke_repeating("SwimOtherAnim", 3, 5);
            start_particles(swimPar);
            // With drag left on, the body would slow any velocity it has during the swim.
            if (auto* body = turtleRigi.get()) body->set_linear_drag(0);
            break;
        case Anim::happySwim:
        case Anim::landHappy:
            play_random_later(0.5f, kHappy);
            break;
        case Anim::bited:
            play_random_later(0.4f, {"bite_hit1", "bite_hit2", "bite_hit3"});
            break;
        case Anim::surpriseSwim:
        case Anim::upWater1:
            slow_to_stop(1);
            break;
        case Anim::upLand:
            slow_to_stop(2.5f);
            break;
        default:
            break;
    }
    if (value != Anim::idle) cancel_invoke("IdleOtherAnim");
    // Covers every other state, including swimNoMove, which shows the calm swimming clip without
    // particles or variants.
    if (value != Anim::swimming) {
        stop_particles(swimPar);
        cancel_invoke("SwimOtherAnim");
    }
    _seaTurtleAnim = value;
}

// Tweens the same tempSpeed that SwimStep and IdleStep use, so a swim that follows starts from the
// reduced speed and not from the old one.
void SeaTurtleCtr::slow_to_stop(float seconds) {
    engine::Tweens::value([this] { return tempSpeed; }, [this](float v) { tempSpeed = v; }, 0,
                          seconds, this);
}

// Keeps the size and changes only signs: a scale of (0.8, -0.8) facing left becomes (-0.8, 0.8).
// Making y positive undoes the flip a swim may have left, so the turtle does not crawl on its
// back. There is no early return, so this also happens when the direction stays the same.
void SeaTurtleCtr::_SeaDir(seaDir value) {
    engine::Vec3 s = transform().local_scale();
    ScaleX = value == seaDir::left ? -std::fabs(s.x) : std::fabs(s.x);
    scaleY = std::fabs(s.y);
    transform().set_local_scale({ScaleX, scaleY, 1});
    _seaDir = value;
}

void SeaTurtleCtr::on_start() {
    SteeredCharacter::on_start();
    // Collider and body are taken from the turtle's own object, replacing whatever these two
    // fields held before.
    swimColl = game_object().get_component<engine::Collider>();
    turtleRigi = game_object().get_component<engine::Body>();
    if (auto* skeleton = seaTurtleSkelet.get())
        skeleton->on_event(*this, [this](const engine::AnimationEvent& e) { on_foot(e.name); });
    // climpRoteZ, handed over here, is the range SwimStep clamps the heading to in a chase.
    ChaseBounds::watch_contacts(*this, climpRoteZ, isCollEnter,
                                {{45, 60}, {-60, -45}, {-10, 60}, {-60, 10}});
    HeadCrossing::watch_creature(*this, headColl.get(), "1_amb_air2");
}

void SeaTurtleCtr::on_physics_step() {
    // The bitten and the quick swim share SwimStep with the normal one. States not listed,
    // swimNoMove among them, are not moved from here.
    switch (_seaTurtleAnim) {
        case Anim::idle:
            IdleStep();
            break;
        case Anim::swimming:
        case Anim::bited:
        case Anim::swimQuick:
            SwimStep();
            break;
        case Anim::landWalk:
            // ScaleX brings both sign and size: at -0.8 the turtle goes left at 80 percent of
            // speedLand.
            swim::move_forward(transform(), speedLand * engine::Time::fixed_delta() * ScaleX);
            break;
        default:
            break;
    }
}

// Works out the heading, flips the body if needed, moves, turns and finally clamps the position.
// The move comes before the turn, so a new heading shows in the path from the next step on.
void SeaTurtleCtr::SwimStep() {
    engine::Transform& t = transform();
    fingerDownPos = finger_point();
    // The rotation before this step's turn; the flip below goes by this angle, not by the heading
    // still to be reached.
    angleZ = t.rotation();
    engine::GameObject* ref = rightRotePos.get();
    // The heading is measured from the reference object if there is one, otherwise from the turtle
    // itself.
    roteZ = swim::heading_to_finger(fingerDownPos, ref ? ref->transform().position() : t.position(),
                                    roteZ);
    if (isChase) {
        chase_hint_step();
        // Near the surface the upper bound drops to 10, so with a lower bound of -60 a heading of
        // 40 at height 9.5 becomes 10. The bound is written to climpRoteZ itself and stays until
        // something else sets it.
        if (t.position().y > 9) climpRoteZ.y = 10;
        roteZ = engine::clamp(roteZ, climpRoteZ.x, climpRoteZ.y);
    } else {
        // Gains at most 0.2 per step, so reaching a moveSpeed of 6 from rest takes 30 steps. The
        // chase branch leaves tempSpeed alone.
        tempSpeed = engine::move_towards(tempSpeed, moveSpeed, 0.2f);
        roteZ = swim::surface_turn(roteZ, scaleY, t.position().y, confirmeY.y);
        swim::settle_at_finger(
            t,
            swim::inside_area(fingerDownPos, {confimeX.x, confimeX.y}, {confirmeY.x, confirmeY.y}),
            moveSpeed, roteZ, tempSpeed);
    }
    scaleY = MgrData::OverTurnDir(angleZ, t.local_scale().y);
    t.set_local_scale({t.local_scale().x, scaleY, 1});
    swim::move_forward(t, tempSpeed * engine::Time::fixed_delta());
    // Limited a second time because both the height and the flip may have changed since
    // surface_turn.
    if (!isChase) roteZ = swim::surface_cap(roteZ, scaleY, t.position().y, confirmeY.y);
    swim::rotate_towards(t, roteZ, 0.05f);
    // Comes after the move, so that a step cannot end outside the area.
    if (!isLand) swim::limit_area(t, {confimeX.x, confimeX.y}, {confirmeY.x, confirmeY.y});
}

void SeaTurtleCtr::IdleStep() {
    engine::Transform& t = transform();
    // Slows by 0.1 per step, half the rate at which SwimStep speeds up: from 6 to rest takes 60
    // steps. This goes on without player control, although the drift below needs it.
    tempSpeed = engine::move_towards(tempSpeed, 0.0f, 0.1f);
    if (under_player_control()) {
        swim::move_forward(t, tempSpeed * engine::Time::fixed_delta());
        swim::rotate_towards(t, initIdleRoteZ, 0.05f);
    }
    if (!isLand) swim::limit_area(t, {confimeX.x, confimeX.y}, {confirmeY.x, confirmeY.y});
}

// The same two keys serve water and land. A swim needs no player control to be heard, while
// crawling marks and sounds do.
void SeaTurtleCtr::on_foot(const std::string& key) {
    bool front = key == "qianjiao";
    if (!front && key != "houjiao") return;
    if (_seaTurtleAnim == Anim::swimming) {
        play_random({"bro_swim1", "bro_swim2", "bro_swim3", "bro_swim4"});
    } else if (_seaTurtleAnim == Anim::landWalk && under_player_control()) {
        // Rear prints are drawn at 80 percent of the size of the front ones.
        leave_footprint(front ? frontPos.get() : rearPos.get(), front ? 1.0f : 0.8f);
        play_random({"1_tort_craw1", "1_tort_craw2", "1_tort_craw3", "1_tort_craw4"});
    }
}

// Reuses a mark from printList before making a new one, and leaves none if neither the list nor
// the template can supply it.
void SeaTurtleCtr::leave_footprint(engine::GameObject* at, float scale) {
    if (!at) return;
    engine::GameObject* print = nullptr;
    // Entries whose object is gone come back null; they are dropped and the next one is tried.
    // Whatever is taken leaves the list, so one mark is not handed out twice.
    while (!print && !printList.empty()) {
        print = printList.front().get();
        printList.erase(printList.begin());
    }
    if (!print && footprint) print = footprint.instantiate();
    if (!print) return;
    // A mark from the pool or a fresh copy of a template kept hidden starts its fading here.
    print->set_active(true);
    engine::Vec3 p = at->transform().position();
    print->transform().set_position(p);
    print->transform().set_rotation(0);
    // A reused mark may last have served the other foot, so its size is set each time.
    print->transform().set_local_scale({scale, scale, scale});
}

void SeaTurtleCtr::FingerDown(int, engine::Vec2 screen_px) {
    isPress = true;
    // Sits above the control check, so chase taps count even when the player does not have
    // control.
    if (isChase) chase_tap({moveSpeed, 1, 0.5f, &isPress, [this] { return isChase; }});
    if (!under_player_control()) return;
    cancel_invoke("FingerUpIdle");
    if (isLand) {
        engine::Camera* camera = engine::Camera::main();
        // The touch is in pixels, so the turtle is brought to screen space first: at pixel 700 a
        // touch at 500 turns it left. Without a main camera its world x is compared instead.
        float screenX =
            camera ? camera->world_to_screen(transform().position()).x : transform().position().x;
        // Turning first gives ScaleX its new sign before the walk uses it.
        _SeaDir(screenX > screen_px.x ? seaDir::left : seaDir::right);
        _SeaTurtleAnim(Anim::landWalk);
    } else {
        _SeaTurtleAnim(Anim::swimming);
    }
}

void SeaTurtleCtr::FingerUp(int, engine::Vec2) {
    isPress = false;
    // Waiting 0.3 seconds keeps quick taps from dropping the turtle into idle; FingerDown cancels
    // the wait.
    if (under_player_control()) invoke("FingerUpIdle", 0.3f);
}

void SeaTurtleCtr::FingerUpIdle() {
    // In a chase the turtle swims on between taps, so a release must not bring the idle.
    if (isPress || !under_player_control() || isChase) return;
    _SeaTurtleAnim(isLand ? Anim::landIdle : Anim::idle);
}

void SeaTurtleCtr::IdleOtherAnim() {
    auto* skeleton = seaTurtleSkelet.get();
    // Looks at the clip on track 0, not just the state, so a variant still playing is not
    // interrupted by the next tick.
    if (!skeleton || skeleton->current_animation(0) != clip_of(Anim::idle, false).clip) return;
    queue_variant(skeleton, idleOtherName, "idleOtherName", clip_of(Anim::idle, false).clip, 1.13f,
                  [this] { return _seaTurtleAnim == Anim::idle; });
}

void SeaTurtleCtr::SwimOtherAnim() {
    auto* skeleton = seaTurtleSkelet.get();
    // Compares with the calm clip, so a chase, which plays a different one, gets no variants.
    if (!skeleton || skeleton->current_animation(0) != clip_of(Anim::swimming, false).clip) return;
    queue_variant(skeleton, swimOtherName, "swimOtherName", clip_of(Anim::swimming, false).clip,
                  1.467f, [this] { return _seaTurtleAnim == Anim::swimming; });
}

using SeaTurtleCtr_seaTurtleAnim = SeaTurtleCtr::seaTurtleAnim;
using SeaTurtleCtr_seaTurtleState = SeaTurtleCtr::seaTurtleState;
using SeaTurtleCtr_seaDir = SeaTurtleCtr::seaDir;
// Each state is listed by name; one added to the enum needs a line here and a case in clip_of.
ENGINE_ENUM(SeaTurtleCtr_seaTurtleAnim, {"idle", Anim::idle}, {"swimming", Anim::swimming},
            {"happySwim", Anim::happySwim}, {"eatSwim", Anim::eatSwim},
            {"surpriseSwim", Anim::surpriseSwim}, {"landIdle", Anim::landIdle},
            {"landWalk", Anim::landWalk}, {"bited", Anim::bited}, {"swimQuick", Anim::swimQuick},
            {"drop1", Anim::drop1}, {"drop2", Anim::drop2}, {"drop3", Anim::drop3},
            {"eat", Anim::eat}, {"upWater1", Anim::upWater1}, {"upWater2", Anim::upWater2},
            {"upWater3", Anim::upWater3}, {"downWater", Anim::downWater},
            {"dropLand", Anim::dropLand}, {"upLand", Anim::upLand}, {"landHappy", Anim::landHappy},
            {"swimNoMove", Anim::swimNoMove});
ENGINE_ENUM(SeaTurtleCtr_seaTurtleState, {"playerStr", SeaTurtleCtr::seaTurtleState::playerStr},
            {"systemStr", SeaTurtleCtr::seaTurtleState::systemStr},
            {"camerCtr", SeaTurtleCtr::seaTurtleState::camerCtr});
ENGINE_ENUM(SeaTurtleCtr_seaDir, {"right", SeaTurtleCtr::seaDir::right},
            {"left", SeaTurtleCtr::seaDir::left});

ENGINE_COMPONENT(SeaTurtleCtr) {
    using T = SeaTurtleCtr;
    t.field("_seaTurtleAnim", &T::_seaTurtleAnim);
    t.field("_seaTurtleState", &T::_seaTurtleState);
    t.field("_seaDir", &T::_seaDir);
    t.field("seaTurtleSkelet", &T::seaTurtleSkelet);
    t.field("swimOtherName", &T::swimOtherName);
    t.field("idleOtherName", &T::idleOtherName);
    t.field<bool>("isPress", &T::isPress);
    // The type is written out for inherited members, whose member pointers belong to the base
    // class.
    t.field<float>("roteZ", &T::roteZ);
    t.field<float>("angleZ", &T::angleZ);
    t.field<engine::Vec3>("fingerDownPos", &T::fingerDownPos);
    t.field<float>("tempSpeed", &T::tempSpeed);
    t.field("moveSpeed", &T::moveSpeed);
    t.field("rightRotePos", &T::rightRotePos);
    t.field("confirmeY", &T::confirmeY);
    t.field("confimeX", &T::confimeX);
    t.field<float>("scaleY", &T::scaleY);
    t.field("ScaleX", &T::ScaleX);
    // Marked, like swimColl, because on_start assigns it.
    t.field("turtleRigi", &T::turtleRigi).set_at_start();
    t.field("footColl", &T::footColl);
    t.field("swimColl", &T::swimColl).set_at_start();
    t.field("initIdleRoteZ", &T::initIdleRoteZ);
    t.field("isLand", &T::isLand);
    t.field<bool>("isChase", &T::isChase);
    t.field<float>("chaseMinSpeed", &T::chaseMinSpeed);
    t.field("swimPar", &T::swimPar);
    t.field("climpRoteZ", &T::climpRoteZ);
    t.field<engine::Ref<engine::GameObject>>("fingerGuide", &T::fingerGuide);
    t.field<float>("timeChase", &T::timeChase);
    t.field<int>("ChaseClickNum", &T::ChaseClickNum);
    t.field<bool>("isFingerShow", &T::isFingerShow);
    t.field("speedLand", &T::speedLand);
    t.field("isCollEnter", &T::isCollEnter);
    t.field("footprint", &T::footprint);
    t.field("frontPos", &T::frontPos);
    t.field("rearPos", &T::rearPos);
    t.field("printList", &T::printList);
    t.field("headColl", &T::headColl);
    // The timers call these three by the strings given here, so the names must match those in
    // invoke and invoke_repeating.
    t.method("FingerUpIdle", &T::FingerUpIdle);
    t.method("IdleOtherAnim", &T::IdleOtherAnim);
    t.method("SwimOtherAnim", &T::SwimOtherAnim);
}

}  // namespace dinosea
