/*
 * Runs one hero in two modes, walking on land and swimming in water, with `isLand` choosing
 * between them. Touches set the animation, and the physics step reads that animation to decide how
 * the hero moves. The animation setter is the centre of it: it plays the clip, starts the sounds,
 * particles and timed variants of the new state and stops those of the old one. In water the
 * heading follows the finger on every step, while on land a touch only picks left or right.
 */
#include "characters/DinSwimming.h"

#include "characters/CharacterClips.h"
#include "characters/HeadCrossing.h"
#include "characters/SwimMath.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {
namespace {

using Anim = DinSwimming::dinSkelet;
const std::string kSwimLoop = "dino_swim_loop";
const std::string kWaterAmbience = "amb_water";

}  // namespace

// Only idle depends on `isLand`. The flag is a parameter of a static method, so the data check
// below can ask for clips without a hero.
const char* DinSwimming::clip_of(dinSkelet value, bool isLand) {
    switch (value) {
        case Anim::idle:
            return isLand ? "huxi" : "youzhuang_idle";
        case Anim::swim:
            return "youzhuang_youyong";
        case Anim::walk:
            return "yongzhuang_zou";
        case Anim::jump1:
            return "tiaoshui1";
        case Anim::jump2:
            return "tiaoshui2";
        case Anim::jump3:
            return "tiaoshui3";
        case Anim::pushDoor:
            return "tuiyaogan";
        case Anim::happy:
            return "youzhuang_shuixia_kaixinjiao";
        case Anim::skatDown:
            return "youzhuang_liubing_zuoxia";
        case Anim::skating:
            return "youzhuang_liubing_huadong";
        case Anim::skatIdle:
            return "yongzhuang_liubing_jieyouyong";
        case Anim::landAmaze:
            return "jingya_bingdong";
        case Anim::swimAmzae:
            return "";
        case Anim::retreat:
            return "youzhuang_houtui";
        case Anim::physicalPress:
            return "shengtixiaya";
    }
    return "";
}

namespace {

// Every clip the hero's states play, in the water and on land, for the data check.
const bool kClipsNamed = CharacterClips::Register("DinSwimming", [] {
    // Runs through the states once for water and once for land so that both idle clips are listed.
    // The clips that do not depend on `isLand` come up in both passes.
    auto clips =
        CharacterClips::OfStates<Anim>([](Anim a) { return DinSwimming::clip_of(a, false); });
    for (auto& c :
         CharacterClips::OfStates<Anim>([](Anim a) { return DinSwimming::clip_of(a, true); }))
        clips.push_back(c);
    return clips;
});

}  // namespace

// Setting the current state again does nothing. Changing `isLand` during idle therefore does not
// swap the clip: idle has to be entered from another state, as the end of the water jump does.
void DinSwimming::_DinAnim(dinSkelet value) {
    if (value == _dinAnim) return;
    // `jump2` loops because it has to fill the flight, whose length is set by `jumpTime` in
    // `DinJumpWater`. The other two jump clips play once.
    bool loop = value == Anim::idle || value == Anim::swim || value == Anim::walk ||
                value == Anim::jump2 || value == Anim::skating || value == Anim::retreat;
    play_clip(dinSkeletAnim.get(), clip_of(value, isLand), loop);
    switch (value) {
        case Anim::idle:
            enter_idle();
            break;
        case Anim::swim:
            enter_swim();
            break;
        case Anim::happy:
            play_random_later(0.5f, {"dino_laugh1", "dino_laugh2", "dino_laugh3"});
            break;
        case Anim::landAmaze:
            play_random({"dino_excited1", "dino_excited2", "dino_excited3"});
            break;
        case Anim::retreat:
            play_random_later(0.1f, {"dino_hate1", "dino_hate2"});
            break;
        case Anim::physicalPress:
            play_random_later(0.15f, {"dino_hate1", "dino_hate2"});
            break;
        default:
            break;
    }
    // Cancels both idle timers without asking `isLand`, since the flag may have changed after idle
    // was entered.
    if (value != Anim::idle) {
        cancel_invoke("IdleLongAnim");
        cancel_invoke("LandIdleLongAnim");
    }
    // Ends everything `enter_swim` started. This runs on each change to a state other than swim,
    // so the loop sound is checked before it is removed.
    if (value != Anim::swim) {
        stop_particles(swimpar);
        auto& audio = App::MgrAudio();
        if (audio.IsPlaying(kSwimLoop)) audio.DestroyAudio(kSwimLoop, 0, false);
        cancel_invoke("SwimLongAnim");
    }
    // Stored last, so `enter_idle` and `enter_swim` run while the old state is still in place. The
    // delayed callback in `enter_swim` already sees the new one.
    _dinAnim = value;
}

// On land only the variant timer is needed. In water the hero also gets a resting tilt and some
// drag, so that it slows down.
void DinSwimming::enter_idle() {
    if (isLand) {
        invoke_repeating("LandIdleLongAnim", 3, 5);
        return;
    }
    // 150 is 30 mirrored about the vertical (180 - 30), so the hero rests with the same upward
    // tilt whichever way it faces.
    initIdleRoteZ = scaleY < 0 ? 150.0f : 30.0f;
    if (auto* body = dinRigi.get()) body->set_linear_drag(1);
    invoke_repeating("IdleLongAnim", 3, 5);
}

void DinSwimming::enter_swim() {
    auto& tool = App::MgrTool();
    tool.YieldMethod(
        0.1f, [] { App::MgrAudio().Play("dino_swim_acc", false, 1, 1); }, this);
    tool.YieldMethod(
        0.1f,
        [this] {
            // The state is checked again because the swim may have ended within the 0.1 seconds.
            // `_DinAnim` would then have done its clean-up already, and a loop started now would
            // play on outside the swim.
            if (_dinAnim == Anim::swim) App::MgrAudio().Play(kSwimLoop, true, 1, 1);
        },
        this);
    // Removes the drag that idle put on the body.
    if (auto* body = dinRigi.get()) body->set_linear_drag(0);
    start_particles(swimpar);
    invoke_repeating("SwimLongAnim", 3, 5);
}

// Mirrors the hero on land through the x scale and negates the rotation, so a tilt of 20 becomes
// -20 and leans the same way relative to the new facing.
void DinSwimming::_DinDir(dinDir value) {
    if (value == _dinDir) return;
    transform().set_rotation(-transform().rotation());
    transform().set_local_scale({value == dinDir::left ? -1.0f : 1.0f, 1, 1});
    _dinDir = value;
}

void DinSwimming::on_start() {
    SteeredCharacter::on_start();
    if (!bgAudioName.empty()) App::MgrAudio().Play(bgAudioName, true, 1, 1);
    dinRigi = game_object().get_component<engine::Body>();
    // The hero enters walking under camera control, so touches do not steer it until some other
    // code hands control to the player.
    _DinState(dinCtr::cameraCtr);
    _DinAnim(Anim::walk);
    if (engine::GameObject* ice = iceClip.get()) {
        // The list is also a registered field and may already hold entries, so it is emptied
        // before the positions are collected in child order.
        initIcePos.clear();
        for (engine::GameObject* piece : ice->children()) {
            engine::Vec3 p = piece->transform().local_position();
            initIcePos.push_back({p.x, p.y});
        }
    }
    if (auto* skeleton = dinSkeletAnim.get()) {
        skeleton->on_event(*this, [this](const engine::AnimationEvent& e) {
            // Step events count only in the walking state, so the same event names in another clip
            // stay silent.
            if ((e.name == "2_qianjiao" || e.name == "1_houjiao") && _dinAnim == Anim::walk)
                play_random(footAudioNames);
        });
    }
    HeadCrossing::watch_hero(*this, headColl.get());
}

// The ambience is updated in every state. Movement happens only in water idle, walk and swim, so
// in the other states the hero does not move itself from here.
void DinSwimming::on_physics_step() {
    follow_height_ambience();
    if (_dinAnim == Anim::idle && !isLand) {
        IdleStep();
    } else if (_dinAnim == Anim::walk) {
        // 0.07 is a distance per physics step, not per second, so changing the step rate changes
        // the walking speed. The x scale gives the direction.
        transform().translate({0.07f * transform().local_scale().x, 0, 0});
    } else if (_dinAnim == Anim::swim) {
        SwimStep();
    }
}

// Swaps two sound loops by height: above `bgPosY` the background plays, at or below it the water.
// An empty `bgAudioName` turns the whole swap off.
void DinSwimming::follow_height_ambience() {
    if (bgAudioName.empty()) return;
    auto& audio = App::MgrAudio();
    if (transform().position().y > bgPosY) {
        audio.Play(bgAudioName, true, 1, 1);
        if (audio.IsPlaying(kWaterAmbience)) audio.DestroyAudio(kWaterAmbience, 0, false);
    } else if (audio.IsPlaying(bgAudioName)) {
        audio.DestroyAudio(bgAudioName, 0, false);
        audio.Play(kWaterAmbience, true, 1, 1);
    }
}

// Works out speed, heading and side first, and moves last. The position is limited to the area
// before anything is measured from it.
void DinSwimming::SwimStep() {
    engine::Transform& t = transform();
    fingerDownPos = finger_point();
    // Speed changes by at most 0.2 a step, so going from 0 to a `moveSpeed` of 4 takes 20 steps.
    tempSpeed = engine::move_towards(tempSpeed, moveSpeed, 0.2f);
    swim::limit_area(t, confimeX, confirmeY);
    angleZ = t.rotation();
    engine::GameObject* ref = rightRotePos.get();
    // The heading is measured from `rightRotePos` when it is set, otherwise from the hero's own
    // position.
    roteZ = swim::heading_to_finger(fingerDownPos, ref ? ref->transform().position() : t.position(),
                                    roteZ);
    float y = t.position().y;
    roteZ = swim::surface_turn(roteZ, scaleY, y, confirmeY.y);
    // The heading above uses the raw finger point, but the point to settle at is first passed
    // through `inside_area`, as the finger may lie outside the swim area.
    swim::settle_at_finger(t, swim::inside_area(fingerDownPos, confimeX, confirmeY), moveSpeed,
                           roteZ, tempSpeed);
    // In water the side is kept in the sign of the y scale, with x held at 1. `enter_idle` reads
    // the same sign to choose the resting tilt.
    scaleY = MgrData::OverTurnDir(angleZ, scaleY);
    t.set_local_scale({1, scaleY, 1});
    // Without player control the values above are still updated, but the steering below is left
    // out so that it does not work against whoever is moving the hero.
    if (!under_player_control()) return;
    roteZ = swim::surface_cap(roteZ, scaleY, y, confirmeY.y);
    swim::move_forward(t, tempSpeed * engine::Time::fixed_delta());
    swim::rotate_towards(t, roteZ, 0.05f);
}

// Lets the hero glide to a stop: speed falls by 0.2 a step, so 4 takes 20 steps, while it turns to
// the resting tilt more slowly than it turns when swimming.
void DinSwimming::IdleStep() {
    engine::Transform& t = transform();
    swim::limit_area(t, confimeX, confirmeY);
    angleZ = t.rotation();
    roteZ = initIdleRoteZ;
    tempSpeed = engine::move_towards(tempSpeed, 0.0f, 0.2f);
    if (!under_player_control()) return;
    swim::move_forward(t, tempSpeed * engine::Time::fixed_delta());
    swim::rotate_towards(t, roteZ, 0.02f);
}

void DinSwimming::FingerDown(int, engine::Vec2 screen_px) {
    // Kept up to date without player control too, since `FingerUpIdle` and the shore wall read it
    // later.
    isPress = true;
    if (!under_player_control()) return;
    cancel_invoke("FingerUpIdle");
    // In water no side is chosen here, because `SwimStep` finds the heading from the finger on
    // every step.
    if (!isLand) {
        _DinAnim(Anim::swim);
        return;
    }
    float touchX = engine::Camera::main_plane_point(screen_px).x;
    _DinDir(transform().position().x > touchX ? dinDir::left : dinDir::right);
    // The wall blocks only the left, so `_DinDir` must run first. At the wall a touch on the left
    // gives idle and one on the right walks away.
    _DinAnim(isWall && _dinDir == dinDir::left ? Anim::idle : Anim::walk);
}

void DinSwimming::FingerUp(int, engine::Vec2) {
    isPress = false;
    // The 0.4 second wait lets a new touch cancel the stop, so short taps do not break the swim or
    // walk.
    if (under_player_control()) invoke("FingerUpIdle", 0.4f);
}

void DinSwimming::FingerUpIdle() {
    // Things may have changed during the wait: a finger pressed again or control taken away both
    // mean that the hero must not go to idle.
    if (isPress || !under_player_control()) return;
    _DinAnim(Anim::idle);
    if (!isLand) App::MgrAudio().Play("dino_swim_decay", false, 1, 1);
}

void DinSwimming::IdleLongAnim() {
    auto* skeleton = dinSkeletAnim.get();
    // Queues a variant only while the plain idle clip is on track 0, so one that is still playing
    // is left to finish.
    if (!skeleton || skeleton->current_animation(0) != clip_of(Anim::idle, false)) return;
    queue_variant(skeleton, longAnimName, "longAnimName", clip_of(Anim::idle, false), 1.3f,
                  [this] { return _dinAnim == Anim::idle; });
}

void DinSwimming::SwimLongAnim() {
    auto* skeleton = dinSkeletAnim.get();
    if (!skeleton || skeleton->current_animation(0) != clip_of(Anim::swim, false) ||
        _dinAnim != Anim::swim)
        return;
    queue_variant(skeleton, swimLongAnimName, "swimLongAnimName", clip_of(Anim::swim, false));
}

void DinSwimming::LandIdleLongAnim() {
    auto* skeleton = dinSkeletAnim.get();
    // `isLand` is checked as well because it can change while the hero stays idle, with this timer
    // still running.
    if (!skeleton || skeleton->current_animation(0) != clip_of(Anim::idle, true) ||
        _dinAnim != Anim::idle || !isLand)
        return;
    queue_variant(skeleton, landLongAnimName, "landLongAnimName", clip_of(Anim::idle, true));
}

using DinSwimming_dinCtr = DinSwimming::dinCtr;
using DinSwimming_dinSkelet = DinSwimming::dinSkelet;
using DinSwimming_dinDir = DinSwimming::dinDir;
ENGINE_ENUM(DinSwimming_dinCtr, {"plyerCtr", DinSwimming::dinCtr::plyerCtr},
            {"systemCtr", DinSwimming::dinCtr::systemCtr},
            {"cameraCtr", DinSwimming::dinCtr::cameraCtr});
ENGINE_ENUM(DinSwimming_dinSkelet, {"idle", Anim::idle}, {"swim", Anim::swim}, {"walk", Anim::walk},
            {"jump1", Anim::jump1}, {"jump2", Anim::jump2}, {"jump3", Anim::jump3},
            {"pushDoor", Anim::pushDoor}, {"happy", Anim::happy}, {"skatDown", Anim::skatDown},
            {"skating", Anim::skating}, {"skatIdle", Anim::skatIdle},
            {"landAmaze", Anim::landAmaze}, {"swimAmzae", Anim::swimAmzae},
            {"retreat", Anim::retreat}, {"physicalPress", Anim::physicalPress});
ENGINE_ENUM(DinSwimming_dinDir, {"right", DinSwimming::dinDir::right},
            {"left", DinSwimming::dinDir::left});

// The four methods are registered because the timers look them up by name, so these strings must
// match those in the `invoke`, `invoke_repeating` and `cancel_invoke` calls. The fields marked
// `set_at_start` get their values in `on_start`.
ENGINE_COMPONENT(DinSwimming) {
    t.field("_dinState", &DinSwimming::_dinState).set_at_start();
    t.field("_dinAnim", &DinSwimming::_dinAnim).set_at_start();
    t.field("_dinDir", &DinSwimming::_dinDir);
    t.field("dinSkeletAnim", &DinSwimming::dinSkeletAnim);
    t.field("longAnimName", &DinSwimming::longAnimName);
    t.field("swimLongAnimName", &DinSwimming::swimLongAnimName);
    t.field("landLongAnimName", &DinSwimming::landLongAnimName);
    t.field("dinRigi", &DinSwimming::dinRigi).set_at_start();
    t.field<engine::Vec3>("fingerDownPos", &DinSwimming::fingerDownPos);
    t.field<float>("tempSpeed", &DinSwimming::tempSpeed);
    t.field("moveSpeed", &DinSwimming::moveSpeed);
    t.field<bool>("isPress", &DinSwimming::isPress);
    t.field<float>("roteZ", &DinSwimming::roteZ);
    t.field<float>("scaleY", &DinSwimming::scaleY);
    t.field("confimeX", &DinSwimming::confimeX);
    t.field("confirmeY", &DinSwimming::confirmeY);
    t.field("initIdleRoteZ", &DinSwimming::initIdleRoteZ);
    t.field<float>("angleZ", &DinSwimming::angleZ);
    t.field("rightRotePos", &DinSwimming::rightRotePos);
    t.field("isLand", &DinSwimming::isLand);
    t.field("isIce", &DinSwimming::isIce);
    t.field("iceClip", &DinSwimming::iceClip);
    t.field("initIcePos", &DinSwimming::initIcePos);
    t.field("isWall", &DinSwimming::isWall);
    t.field("swimpar", &DinSwimming::swimpar);
    t.field("bgAudioName", &DinSwimming::bgAudioName);
    t.field("bgPosY", &DinSwimming::bgPosY);
    t.field("headColl", &DinSwimming::headColl);
    t.field("footAudioNames", &DinSwimming::footAudioNames);
    t.method("FingerUpIdle", &DinSwimming::FingerUpIdle);
    t.method("IdleLongAnim", &DinSwimming::IdleLongAnim);
    t.method("SwimLongAnim", &DinSwimming::SwimLongAnim);
    t.method("LandIdleLongAnim", &DinSwimming::LandIdleLongAnim);
}

}  // namespace dinosea
