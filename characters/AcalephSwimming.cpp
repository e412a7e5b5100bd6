/*
 * Runs the jellyfish as a state machine: _AcaleAnim changes clip, particles, sounds and timers
 * once per change of state, and on_physics_step moves the transform according to the state then in
 * force. Touch handlers ask for states, and a release leads back to idle after a delay. Both
 * movement steps refresh isShine from the height, and later clip choices read that flag, so the
 * glow is as fresh as the last such step. Callbacks that waited on a timer check the state again
 * when they fire.
 */
#include "characters/AcalephSwimming.h"

#include <algorithm>

#include "characters/CharacterClips.h"
#include "characters/ChaseBounds.h"
#include "characters/SwimMath.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/GestureService.h"
#include "framework/app/App.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {
namespace {

using Anim = AcalephSwimming::AcaleAnimType;

struct JellyClip {
    const char* shine;  // the glowing twin, played while below height 0
    const char* dark;
    bool loop;
};

// States without a case get empty names, which CharacterClips::OfStates leaves out of the data
// check. A state with no glowing twin, such as bite, repeats one name in both places so callers
// need no special case.
JellyClip clip_of(Anim value) {
    switch (value) {
        case Anim::swimming:
        case Anim::swimNoMove:
            return {"youyong_faguang", "youyong", true};
        case Anim::happy:
            return {"kaixin_faguang", "kaixin", false};
        case Anim::eat:
            return {"idle_jujue_faguang", "idle_jujue", false};
        case Anim::stream:
            return {"shangxiakan_faguang", "shangxiakan", false};
        case Anim::grasp1:
        case Anim::grasp3:
            return {"zhuaqu_kaishi_faguang", "zhuaqu_kaishi", false};
        case Anim::grasp2:
            return {"zhuaqu_chixu_faguang", "zhuaqu_chixu", true};
        case Anim::surprise:
            return {"jingya_faguang", "jingya", false};
        case Anim::drop2:
            return {"diaoluo2", "diaoluo2", true};
        case Anim::bite:
            return {"beiyao", "beiyao", false};
        case Anim::struggle:
            return {"youyong_faguang_beizhua", "youyong_faguang_beizhua", true};
        default:
            return {"", "", false};  // idle turns by its own rule; drop1 and drop3 keep
    }
}

// Every clip the jellyfish's states play, dark and glowing, with its turns, for the data check.
const bool kClipsNamed = CharacterClips::Register("AcalephSwimming", [] {
    // The lambda is only stored here and runs when the clip table is first asked for. Repeated
    // names, such as those shared by grasp1 and grasp3, stay in the list.
    auto clips = CharacterClips::OfStates<Anim>([](Anim a) { return clip_of(a).shine; });
    for (auto& c : CharacterClips::OfStates<Anim>([](Anim a) { return clip_of(a).dark; }))
        clips.push_back(c);
    for (bool glowing : {false, true})
        for (float z : {0.0f, 180.0f}) clips.push_back(AcalephSwimming::turning_clip(z, glowing));
    return clips;
});

}  // namespace

std::string AcalephSwimming::turning_clip(float z, bool glowing) {
    // Between 70 and 160 degrees the body counts as upright. At 100 the result is empty, while a
    // dark jellyfish at 0 gets "1xuanzhuan" and at 180 gets "2xuanzhuan".
    if (z > 70 && z < 160) return {};
    if (glowing) return z > 270 || z < 60 ? "1xuanzhuan_fagu" : "2xuanzhuan_fagu";
    return z > 270 || z < 90 ? "1xuanzhuan" : "2xuanzhuan";
}

// Asking for the state already held does nothing, so a repeated press doesn't restart the clip or
// its sounds.
void AcalephSwimming::_AcaleAnim(AcaleAnimType value) {
    if (value == _acaleAnim) return;
    // Idle has no entry in clip_of: its clip depends on the rotation at this moment, so it takes
    // its own path and skips the cancel at the end.
    if (value == Anim::idle) {
        enter_idle();
        _acaleAnim = value;
        return;
    }
    JellyClip c = clip_of(value);
    play_clip(acaleSkelet.get(), isShine ? c.shine : c.dark, c.loop);
    switch (value) {
        case Anim::swimming:
            if (auto* body = acaleRigi.get()) {
                // SwimStep moves the transform directly, so speed and spin left on the physics
                // body are cleared before they can add to that motion.
                body->set_velocity({0, 0});
                body->set_angular_velocity(0);
            }
            if (auto* p = swimPar.get()) p->play();
            break;
        case Anim::swimNoMove:
            if (auto* p = swimPar.get()) p->play();
            break;
        case Anim::happy:
            play_random_later(0.3f,
                              {"2_jellyfish_happy1", "2_jellyfish_happy2", "2_jellyfish_happy3"});
            break;
        case Anim::bite:
            play_random_later(0.2f,
                              {"2_jellyfish_hurt1", "2_jellyfish_hurt2", "2_jellyfish_hurt3"});
            break;
        default:
            break;
    }
    // Stops the repeating idle variants on the way out of idle. A pending IdleAnimLoop needs no
    // cancel here because it checks the state itself.
    cancel_invoke("IdleRandomAnim");
    _acaleAnim = value;
}

void AcalephSwimming::enter_idle() {
    // If idle is left and entered again within 2.67 s, the timer of the first entry would
    // otherwise cut the new turn short.
    cancel_invoke("IdleAnimLoop");
    std::string turn = turning_clip(transform().rotation(), isShine);
    // Time to wait before the idle loop starts: 2.67 s when a turning clip plays, 0 when the body
    // is already upright.
    idleTime = turn.empty() ? 0.0f : 2.67f;
    play_clip(acaleSkelet.get(), turn, false);
    invoke("IdleAnimLoop", idleTime);
    if (auto* p = swimPar.get()) p->stop();
}

void AcalephSwimming::on_start() {
    SteeredCharacter::on_start();
    // The watcher gets chaseAngleClimp by reference and rewrites it; SwimStep clamps to it in a
    // chase. While a floor is touched the range is 45 to 60, so a wanted heading of -30 becomes 45
    // and leads upward.
    ChaseBounds::watch_triggers(*this, chaseAngleClimp,
                                {{45, 60}, {-60, -45}, {-60, 60}, {-60, 60}});
    if (auto* skeleton = acaleSkelet.get())
        skeleton->on_event(*this, [this](const engine::AnimationEvent& e) {
            // This is the name of a skeleton event, although a clip has the same name; each such
            // event plays one of the four strokes.
            if (e.name == "youyong")
                play_random({"bro_swim1", "bro_swim2", "bro_swim3", "bro_swim4"});
        });
}

// States other than these three get no movement from here, and isShine keeps its last value during
// them.
void AcalephSwimming::on_physics_step() {
    if (still(Anim::idle))
        IdleStep();
    else if (still(Anim::swimming) || still(Anim::bite))
        SwimStep();
}

// Only the upper limit climpY.y is applied. The correction also puts z at 0, and a position within
// the limit is left untouched.
void AcalephSwimming::hold_below_ceiling() {
    engine::Vec3 p = transform().position();
    if (p.y > climpY.y) transform().set_position({p.x, climpY.y, 0});
}

void AcalephSwimming::SwimStep() {
    engine::Transform& t = transform();
    fingerPos = finger_point();
    hold_below_ceiling();
    // Without a rote object the heading is measured from the jellyfish's own position, which is
    // why the ceiling is applied first.
    engine::Vec3 reference = rote ? rote->transform().position() : t.position();
    angerZ = swim::heading_to_finger(fingerPos, reference, angerZ);
    if (isChase) {
        // The clamped value is stored in angerZ and passed back into heading_to_finger on the next
        // step.
        angerZ = engine::clamp(angerZ, chaseAngleClimp.x, chaseAngleClimp.y);
        chase_hint_step();
    } else {
        // Closes 4% of the gap to maxSpeed per physics step: from 0 with a maximum of 4, the speed
        // becomes 0.16, then 0.3136. A chase skips this easing, as speed there comes from taps.
        tempSpeed += (maxSpeed - tempSpeed) * 0.04f;
        // The target height is capped at the ceiling, because a finger above it marks a point the
        // body can't hold: with a limit of 1000, a finger at 1200 counts as 1000.
        swim::settle_at_finger(t, {fingerPos.x, std::min(fingerPos.y, climpY.y), 0}, maxSpeed,
                               angerZ, tempSpeed);
    }
    swim::rotate_towards(t, angerZ, 0.05f);
    swim::move_forward(t, tempSpeed * engine::Time::fixed_delta());
    glow_switch(clip_of(Anim::swimming).shine, clip_of(Anim::swimming).dark);
}

void AcalephSwimming::IdleStep() {
    engine::Transform& t = transform();
    // Glides to rest by losing 5% per physics step, so 4 becomes 3.8, then 3.61. The step count,
    // not elapsed time, sets the rate.
    tempSpeed *= 0.95f;
    hold_below_ceiling();
    swim::rotate_towards(t, 90, 0.03f);
    swim::move_forward(t, tempSpeed * engine::Time::fixed_delta());
    glow_switch("idle_faguang", "idle");
}

// Acts only when the height crosses 0, since setting the clip on each physics step would keep
// restarting it. Height 0 itself counts as dark.
void AcalephSwimming::glow_switch(const char* shine, const char* dark) {
    float y = transform().position().y;
    auto* skeleton = acaleSkelet.get();
    if (y < 0 && !isShine) {
        if (skeleton) skeleton->set_animation(0, shine, true);
        isShine = true;
    } else if (y >= 0 && isShine) {
        if (skeleton) skeleton->set_animation(0, dark, true);
        isShine = false;
    }
}

void AcalephSwimming::IdleAnimLoop() {
    if (!still(Anim::idle)) return;
    if (auto* skeleton = acaleSkelet.get())
        skeleton->set_animation(0, isShine ? "idle_faguang" : "idle", true);
    // The first variant comes 5 s after the loop starts, then one every 5 s until _AcaleAnim
    // cancels them.
    invoke_repeating("IdleRandomAnim", 5, 5);
}

void AcalephSwimming::IdleRandomAnim() {
    auto* skeleton = acaleSkelet.get();
    if (!still(Anim::idle) || !skeleton) return;
    // The glow when the variant was picked decides which loop follows it.
    bool glowing = isShine;
    const std::string& variant =
        pick_variant(glowing ? idleNameShine : idleName, glowing ? "idleNameShine" : "idleName");
    if (variant.empty()) return;
    skeleton->set_animation(0, variant, false);
    App::MgrTool().YieldMethod(
        1.1f,
        [this, glowing] {
            auto* s = acaleSkelet.get();
            if (!s || !still(Anim::idle)) return;
            std::string now = s->current_animation(0);
            // Within the 1.1 s idle may have been left and entered again. A turning clip shows
            // that case, and IdleAnimLoop will start the loop after it, so nothing is queued.
            bool turning = glowing ? (now == "1xuanzhuan_fagu" || now == "2xuanzhuan_fagu")
                                   : (now == "1xuanzhuan" || now == "2xuanzhuan");
            if (!turning) s->add_animation(0, glowing ? "idle_faguang" : "idle", true);
        },
        this);
}

bool AcalephSwimming::ignores_touch(int finger) const {
    if (touch_blocked(finger)) return true;
    auto& gestures = engine::Engine::current().service<engine::GestureService>();
    // A touch that lands on the jellyfish itself is ignored too.
    return gestures.object_under(finger) == &game_object();
}

void AcalephSwimming::FingerDown(int, engine::Vec2) {
    // The chase burst and the struggle come before the control check, so they also happen while
    // the player doesn't steer.
    if (isChase)
        chase_tap({maxSpeed, 1, 0.5f, &isContinePress, [this] { return still(Anim::swimming); }});
    if (isSeaAnemone) _AcaleAnim(Anim::struggle);
    if (!under_player_control()) return;
    // A new press within 0.4 s of a release keeps the jellyfish swimming instead of letting the
    // old timer bring idle.
    cancel_invoke("IdleInvoke");
    isPress = true;
    _AcaleAnim(Anim::swimming);
    if (auto* p = pressPar.get()) p->play();
}

void AcalephSwimming::FingerUp(int, engine::Vec2) {
    // Cleared before the control check, so losing control during a press can't leave the flag set.
    isPress = false;
    if (isSeaAnemone) _AcaleAnim(Anim::grasp2);
    if (under_player_control()) invoke("IdleInvoke", 0.4f);
}

void AcalephSwimming::IdleInvoke() {
    // Both conditions are read when the timer fires, as control or the finger may have changed
    // during the 0.4 s.
    if (under_player_control() && !isPress) _AcaleAnim(Anim::idle);
}

using AcalephSwimming_AcaleCtr = AcalephSwimming::AcaleCtr;
using AcalephSwimming_AcaleAnimType = AcalephSwimming::AcaleAnimType;
ENGINE_ENUM(AcalephSwimming_AcaleCtr, {"playerCtr", AcalephSwimming::AcaleCtr::playerCtr},
            {"camerCtr", AcalephSwimming::AcaleCtr::camerCtr},
            {"systemCtr", AcalephSwimming::AcaleCtr::systemCtr});
// OfStates walks this table, so a state left out of it would not have its clips checked.
ENGINE_ENUM(AcalephSwimming_AcaleAnimType, {"idle", Anim::idle}, {"swimming", Anim::swimming},
            {"swimNoMove", Anim::swimNoMove}, {"happy", Anim::happy}, {"eat", Anim::eat},
            {"stream", Anim::stream}, {"grasp1", Anim::grasp1}, {"grasp2", Anim::grasp2},
            {"grasp3", Anim::grasp3}, {"surprise", Anim::surprise}, {"drop1", Anim::drop1},
            {"drop2", Anim::drop2}, {"drop3", Anim::drop3}, {"bite", Anim::bite},
            {"struggle", Anim::struggle});

ENGINE_COMPONENT(AcalephSwimming) {
    using T = AcalephSwimming;
    t.field("_acaleCtr", &T::_acaleCtr);
    t.field("_acaleAnim", &T::_acaleAnim);
    t.field("swimPar", &T::swimPar);
    t.field("pressPar", &T::pressPar);
    t.field("acaleSkelet", &T::acaleSkelet);
    t.field("rote", &T::rote);
    // Fields with a spelled-out type are inherited: in C++ a pointer to such a member has the base
    // class's type, not this one's.
    t.field<float>("tempSpeed", &T::tempSpeed);
    t.field("maxSpeed", &T::maxSpeed);
    t.field<float>("chaseMinSpeed", &T::chaseMinSpeed);
    t.field("angerZ", &T::angerZ);
    t.field("fingerPos", &T::fingerPos);
    t.field("isShine", &T::isShine);
    t.field("climpY", &T::climpY);
    t.field("chaseAngleClimp", &T::chaseAngleClimp);
    t.field<bool>("isChase", &T::isChase);
    t.field("acaleRigi", &T::acaleRigi);
    t.field("isContinePress", &T::isContinePress);
    t.field<bool>("isPress", &T::isPress);
    // CharacterClips::variant_fields repeats this name and the next one as strings, so a rename
    // has to be made in both places.
    t.field("idleName", &T::idleName);
    t.field("idleNameShine", &T::idleNameShine);
    t.field("idleTime", &T::idleTime);
    t.field("isSeaAnemone", &T::isSeaAnemone);
    t.field<engine::Ref<engine::GameObject>>("fingerGuide", &T::fingerGuide);
    t.field<float>("timeChase", &T::timeChase);
    t.field<int>("ChaseClickNum", &T::ChaseClickNum);
    t.field<bool>("isFingerShow", &T::isFingerShow);
    // These names match the strings given to invoke, invoke_repeating and cancel_invoke above.
    t.method("IdleInvoke", &T::IdleInvoke);
    t.method("IdleAnimLoop", &T::IdleAnimLoop);
    t.method("IdleRandomAnim", &T::IdleRandomAnim);
}

}  // namespace dinosea
