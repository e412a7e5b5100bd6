/*
 * Drives a crocodile that walks on land and swims in water. _CrocoAnim performs each change of
 * state, starting its clip, sounds and repeating variant timer and ending those of other states,
 * while on_physics_step picks the movement from the current state. Touches choose between walking
 * and swimming by isLand, and a release schedules the matching idle. The latest instance is kept
 * in _instance and published through ControllerShape.
 */
#include "characters/CrocoCtr.h"

#include "characters/CharacterClips.h"
#include "characters/ChaseBounds.h"
#include "characters/HeadCrossing.h"
#include "characters/SwimMath.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "framework/behaviours/ControllerShape.h"

namespace dinosea {
namespace {

using Anim = CrocoCtr::crocoAnim;

// Looping clips belong to states that last until something changes them, the others play once. The
// table also names the clip that the variant callbacks return to, so a rename here reaches them as
// well.
StateClip clip_of(Anim value) {
    switch (value) {
        case Anim::walk:
            return {"xingzou", true};
        case Anim::landIdle:
            return {"idle_ludi", true};
        case Anim::swim:
            return {"youyong", true};
        case Anim::waterIdle:
            return {"idle_shuixia", true};
        case Anim::waterHappy:
            return {"shuixia_kaixin", false};
        case Anim::landHappy:
            return {"ludi_kaixin", false};
        case Anim::swimNoMove:
            return {"youyong", true};
        case Anim::swimToWalk:
            return {"youyong_xingzou", false};
        case Anim::walkToSwim:
            return {"xingzou_youyong", false};
        case Anim::quickSwim:
            return {"youyong_yansu", true};
        case Anim::bited:
            return {"youyong_beiyao", false};
        case Anim::electLight:
            return {"shuixia_dianji", true};
        case Anim::frown:
            return {"youyong_zhoumeitou", true};
        case Anim::alarm:
            return {"youyong_jingkong", false};
        case Anim::openmouseHappy:
            return {"zhangzuidaiji_kaixin", false};
        case Anim::openMouse:
            return {"zhangzuidaiji", false};
        case Anim::terrfiedToWater:
            return {"xingzou_youyong2_jingkong", false};
    }
    // A value without a case ends up here with an empty name, which OfStates leaves out of the
    // data check.
    return {"", false};
}

// Every clip the CrocoCtr's states play, for the data check.
const bool kClipsNamed = CharacterClips::Register("CrocoCtr", [] {
    // Only the clips of the states are listed here; the variant lists held in fields are named in
    // CharacterClips::variant_fields.
    return CharacterClips::OfStates<Anim>([](Anim a) { return clip_of(a).clip; });
});

const std::vector<std::string> kHappy = {"crocodile_happy1", "crocodile_happy2",
                                         "crocodile_happy3"};

}  // namespace

engine::Ref<CrocoCtr> CrocoCtr::_instance;

// Returns at once when the state doesn't change, so holding or repeating a press doesn't restart
// clips, sounds or the 3 s timers.
void CrocoCtr::_CrocoAnim(crocoAnim value) {
    if (value == _crocoAnim) return;
    StateClip c = clip_of(value);
    play_clip(crocoSkelet.get(), c.clip, c.loop);
    // Goes along with the delayed sounds, so they can tell whether the state they belong to is
    // still current. It turns true only once _crocoAnim is assigned at the end of this method.
    auto holds = [this, value] { return still(value); };
    switch (value) {
        case Anim::landIdle:
            invoke_repeating("IdleLandLongAnim", 3, 3);
            break;
        case Anim::swim:
            start_swim_sounds(0.4f, holds);
            start_particles(swimPar);
            invoke_repeating("SwimLongAnim", 3, 3);
            break;
        case Anim::waterIdle:
            // Fixes the resting angle on entry, for WaterIdleStep to turn toward. A body flipped
            // in y faces left and rests at 170 degrees, an unflipped one at 10, so in both cases
            // the head points slightly above the horizontal.
            initIdleRoteZ = transform().local_scale().y < 0 ? 170.0f : 10.0f;
            invoke_repeating("IdleWaterLongAnim", 3, 3);
            break;
        case Anim::swimNoMove:
        case Anim::quickSwim:
            start_swim_sounds(0.4f, holds);
            break;
        case Anim::waterHappy:
        case Anim::landHappy:
        case Anim::openmouseHappy:
            play_random_if(0.4f, kHappy, holds);
            break;
        case Anim::bited:
            play_random_if(0.2f, {"3_crocodile_hurt1", "3_crocodile_hurt2", "3_crocodile_hurt3"},
                           holds);
            break;
        case Anim::openMouse:
            play_random_if(0.3f, {"crocodile_openmouth"}, holds);
            break;
        default:
            break;
    }
    // Timers are ended by exclusion, whatever the previous state was. Going from swim to
    // waterIdle, for example, keeps the idle timer just started and cancels SwimLongAnim along
    // with the swim particles.
    if (value != Anim::waterIdle) cancel_invoke("IdleWaterLongAnim");
    if (value != Anim::landIdle) cancel_invoke("IdleLandLongAnim");
    if (value != Anim::swim) {
        stop_particles(swimPar);
        cancel_invoke("SwimLongAnim");
    }
    stop_swim_loop();
    _crocoAnim = value;
}

void CrocoCtr::_CrocoDir(crocoDir value) {
    if (value == _crocoDir) return;
    // The sign of the x scale is the walking direction that on_physics_step multiplies by. Setting
    // y to 1 also removes a vertical flip left from swimming.
    transform().set_local_scale({value == crocoDir::left ? -1.0f : 1.0f, 1, 1});
    _crocoDir = value;
}

void CrocoCtr::on_create() {
    _instance = this;
    ControllerShape::PublishCrocodile(this);
}

void CrocoCtr::on_start() {
    SteeredCharacter::on_start();
    // Set again at start, so with several crocodiles the one that starts last becomes the current
    // instance, even if another was created after it.
    _instance = this;
    ControllerShape::PublishCrocodile(this);
    if (auto* skeleton = crocoSkelet.get()) {
        skeleton->on_event(*this, [this](const engine::AnimationEvent& e) {
            // Two skeleton events trigger a crawling sound, but only for a walk that the player
            // controls; a walk led by the system stays silent here.
            if ((e.name == "qian_zoulu" || e.name == "hou_zoulu") && still(Anim::walk) &&
                under_player_control())
                play_random({"crocodile_crawl1", "crocodile_crawl2", "crocodile_crawl3",
                             "crocodile_crawl4"});
        });
    }
    // Contacts rewrite climpRoteZ, which the swim step receives as its heading limits. Touching a
    // floor forces 45 to 60 degrees; after leaving it the range is -10 to 60, so only a shallow
    // descent is allowed. The ceiling values mirror these.
    ChaseBounds::watch_contacts(*this, climpRoteZ, inContact_,
                                {{45, 60}, {-60, -45}, {-10, 60}, {-60, 10}});
    HeadCrossing::watch_creature(*this, headColl.get(), "3_amb_jungle");
}

void CrocoCtr::on_destroy() {
    // Another crocodile may have taken over _instance by now, and clearing it without this test
    // would lose that one.
    if (_instance.get() == this) _instance = nullptr;
}

void CrocoCtr::on_physics_step() {
    float dt = engine::Time::fixed_delta();
    switch (_crocoAnim) {
        case Anim::walk:
            // Facing left makes the x scale -1 and so the distance negative: a walkSpeed of 2 and
            // a step of 0.02 s give -0.04.
            swim::move_forward(transform(), walkSpeed * transform().local_scale().x * dt);
            break;
        case Anim::swim:
        case Anim::quickSwim:
        case Anim::bited:
        case Anim::electLight:
        case Anim::frown:
            // These five states differ in clip and sound but share one movement. The settings are
            // put together anew on each step, so changed limits or speeds count from the next
            // step.
            creature_swim_step({confirmeX, confirmeY, true, maxSpeed, climpRoteZ,
                                rightRotePos.get(), roteSpeed, false});
            break;
        case Anim::waterIdle:
            WaterIdleStep();
            break;
        // The remaining states, among them the happy and transition clips, get no movement from
        // this method.
        default:
            break;
    }
}

void CrocoCtr::WaterIdleStep() {
    engine::Transform& t = transform();
    // Slows by a fixed 0.3 per physics step and so comes to a full stop: 1.0 goes to 0.7, 0.4, 0.1
    // and then 0.
    tempSpeed = engine::move_towards(tempSpeed, 0.0f, 0.3f);
    swim::move_forward(t, tempSpeed * engine::Time::fixed_delta());
    swim::rotate_towards(t, initIdleRoteZ, roteSpeed);
    // Comes last, so that the limits apply to the position after this step's glide.
    swim::limit_area(t, confirmeX, confirmeY);
}

void CrocoCtr::FingerDown(int, engine::Vec2) {
    // Set before the control check, so it follows the finger even while the player doesn't steer;
    // chase_tap is given its address too.
    isPress = true;
    if (isChase) chase_tap({maxSpeed, 0.5f, 0.2f, &isPress, [this] { return isChase; }});
    if (!under_player_control()) return;
    // Drops the idle still pending from an earlier release, which could otherwise interrupt the
    // new movement.
    cancel_invoke("IdleAnimState");
    if (!isLand) {
        _CrocoAnim(isFrown ? Anim::frown : Anim::swim);
        return;
    }
    fingerDownPos = finger_point();
    // The side is chosen once per press by comparing x positions, and the walk keeps it while the
    // finger moves. A finger at exactly the same x counts as left.
    _CrocoDir(fingerDownPos.x > transform().position().x ? crocoDir::right : crocoDir::left);
    _CrocoAnim(Anim::walk);
}

void CrocoCtr::FingerUp(int, engine::Vec2) {
    isPress = false;
    // The 0.3 s wait lets quick repeated taps run together without a flash of idle between them.
    if (under_player_control()) invoke("IdleAnimState", 0.3f);
}

void CrocoCtr::IdleAnimState() {
    if (!under_player_control() || isPress) return;
    // isLand is read when the timer fires, so a crocodile that changed between land and water
    // during the wait gets the right idle.
    _CrocoAnim(isLand ? Anim::landIdle : Anim::waterIdle);
}

void CrocoCtr::IdleWaterLongAnim() {
    // The state is checked again on each tick, and the idle clip is passed as the one to go back
    // to after the variant.
    if (still(Anim::waterIdle))
        queue_variant(crocoSkelet.get(), idleWaterOtherAnim, "idleWaterOtherAnim",
                      clip_of(Anim::waterIdle).clip);
}

void CrocoCtr::IdleLandLongAnim() {
    if (still(Anim::landIdle))
        queue_variant(crocoSkelet.get(), idleLandOtherAnim, "idleLandOtherAnim",
                      clip_of(Anim::landIdle).clip);
}

void CrocoCtr::SwimLongAnim() {
    // Only plain swimming has variants; quickSwim, bited and frown cancel this timer on entry.
    if (still(Anim::swim))
        queue_variant(crocoSkelet.get(), swimOtherAnim, "swimOtherAnim", clip_of(Anim::swim).clip);
}

using CrocoCtr_crocoState = CrocoCtr::crocoState;
using CrocoCtr_crocoAnim = CrocoCtr::crocoAnim;
using CrocoCtr_crocoDir = CrocoCtr::crocoDir;
ENGINE_ENUM(CrocoCtr_crocoState, {"player", CrocoCtr::crocoState::player},
            {"system", CrocoCtr::crocoState::system}, {"camerar", CrocoCtr::crocoState::camerar});
// The data check takes its states from this list, so a new state needs an entry here as well as a
// case in clip_of.
ENGINE_ENUM(CrocoCtr_crocoAnim, {"walk", Anim::walk}, {"landIdle", Anim::landIdle},
            {"swim", Anim::swim}, {"waterIdle", Anim::waterIdle}, {"waterHappy", Anim::waterHappy},
            {"landHappy", Anim::landHappy}, {"swimNoMove", Anim::swimNoMove},
            {"swimToWalk", Anim::swimToWalk}, {"walkToSwim", Anim::walkToSwim},
            {"quickSwim", Anim::quickSwim}, {"bited", Anim::bited},
            {"electLight", Anim::electLight}, {"frown", Anim::frown}, {"alarm", Anim::alarm},
            {"openmouseHappy", Anim::openmouseHappy}, {"openMouse", Anim::openMouse},
            {"terrfiedToWater", Anim::terrfiedToWater});
ENGINE_ENUM(CrocoCtr_crocoDir, {"right", CrocoCtr::crocoDir::right},
            {"left", CrocoCtr::crocoDir::left});

ENGINE_COMPONENT(CrocoCtr) {
    using T = CrocoCtr;
    t.field("_crocoState", &T::_crocoState);
    t.field("_crocoAnim", &T::_crocoAnim);
    t.field("_crocoDir", &T::_crocoDir);
    t.field("crocoSkelet", &T::crocoSkelet);
    t.field("foot", &T::foot);
    t.field("rightRotePos", &T::rightRotePos);
    t.field("confirmeX", &T::confirmeX);
    t.field("confirmeY", &T::confirmeY);
    t.field("swimPar", &T::swimPar);
    t.field("croRigi", &T::croRigi);
    t.field<bool>("isPress", &T::isPress);
    t.field("isLand", &T::isLand);
    t.field("walkSpeed", &T::walkSpeed);
    t.field<float>("tempSpeed", &T::tempSpeed);
    t.field("maxSpeed", &T::maxSpeed);
    t.field<engine::Vec3>("fingerDownPos", &T::fingerDownPos);
    t.field<float>("angleZ", &T::angleZ);
    t.field<float>("roteZ", &T::roteZ);
    t.field<float>("scaleY", &T::scaleY);
    t.field("initIdleRoteZ", &T::initIdleRoteZ);
    t.field("climpRoteZ", &T::climpRoteZ);
    t.field<bool>("isChase", &T::isChase);
    t.field<float>("chaseMinSpeed", &T::chaseMinSpeed);
    t.field("isBite", &T::isBite);
    t.field("roteSpeed", &T::roteSpeed);
    t.field("isFrown", &T::isFrown);
    t.field<engine::Ref<engine::GameObject>>("fingerGuide", &T::fingerGuide);
    t.field<float>("timeChase", &T::timeChase);
    t.field<int>("ChaseClickNum", &T::ChaseClickNum);
    t.field<bool>("isFingerShow", &T::isFingerShow);
    t.field("headColl", &T::headColl);
    // This and the next two names also appear in CharacterClips::variant_fields and in the
    // queue_variant calls, so they have to change together.
    t.field("idleWaterOtherAnim", &T::idleWaterOtherAnim);
    t.field("idleLandOtherAnim", &T::idleLandOtherAnim);
    t.field("swimOtherAnim", &T::swimOtherAnim);
    // The timers in this class refer to these methods by the same strings.
    t.method("IdleAnimState", &T::IdleAnimState);
    t.method("IdleWaterLongAnim", &T::IdleWaterLongAnim);
    t.method("IdleLandLongAnim", &T::IdleLandLongAnim);
    t.method("SwimLongAnim", &T::SwimLongAnim);
}

}  // namespace dinosea
