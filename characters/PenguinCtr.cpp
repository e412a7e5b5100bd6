/*
 * Drives the penguin as a state machine: _PenguinAnim enters a state with its clip, timers, sounds
 * and particles, and on_physics_step moves the penguin according to the state it finds. Touches
 * pick the state through FingerDown, FingerUp and the delayed UpAnim, as long as the player has
 * control. tempSpeed links the two halves: slow_to_stop tweens it to zero and the water idle
 * coasts on it. Named timers, started on entering a state, play blinks and other variants after
 * checking that the state still holds. Triggers on the foot set the flags that on_step_event reads
 * when it picks a step sound.
 */
#include "characters/PenguinCtr.h"

#include "characters/CharacterClips.h"
#include "characters/HeadCrossing.h"
#include "characters/SwimMath.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/managers/MgrAudio.h"

namespace dinosea {
namespace {

using Anim = PenguinCtr::penguinAnim;

// Pairs a state with its clip and whether that clip loops. States may share a clip: swiming and
// swimNoMove both play 08_youyong, dropWater and dropBlowWater both play 08.5_diaoluo2. The clip
// on screen therefore does not tell the state; ask still instead. The switch has no default, which
// lets a compiler warn about a new state without a case.
StateClip clip_of(Anim value) {
    switch (value) {
        case Anim::idleland:
            return {"05_idle", true};
        case Anim::idleWater:
            return {"09_shuixia_idle", true};
        case Anim::walk:
            return {"17_xingzou", true};
        case Anim::swiming:
            return {"08_youyong", true};
        case Anim::skating:
            return {"01_dupiliubing", true};
        case Anim::getDown:
            return {"03_paxia", false};
        case Anim::eatWater:
            return {"19_shuixia_jujue", false};
        case Anim::eatIdle:
            return {"20_ludi_jujue", false};
        case Anim::happyWater:
            return {"12_shuixia_kaixin", false};
        case Anim::happyLand:
            return {"07.5_kaixin", false};
        case Anim::dropWater:
            return {"08.5_diaoluo2", true};
        case Anim::dropLand:
            return {"08.5_diaoluo", true};
        case Anim::dropBlowWater:
            return {"08.5_diaoluo2", true};
        case Anim::standUp:
            return {"04_qilai", false};
        case Anim::bited:
            return {"16_beiyao_shanshuo", false};
        case Anim::jump1:
            return {"21_tiao1", false};
        case Anim::jump2:
            return {"22_tiao2", false};
        case Anim::jump3:
            return {"23_tiao3", false};
        case Anim::chaseSwiming:
            return {"08_youyong_yansu", true};
        case Anim::swimNoMove:
            return {"08_youyong", true};
        case Anim::walkQuick:
            return {"17.5_kuaisuzou", true};
    }
    // Reached only by a value that matches no enumerator, such as an arbitrary int cast to Anim.
    return {"", false};
}

// The blink played now and then over the states that have one.
const char* blink_of(Anim value) {
    // idleWater has no entry because its variants come from the waterOtherName list, through
    // WaterIdleOtherAnim.
    switch (value) {
        case Anim::idleland:
            return "05_idle_shangxiazhayan";
        case Anim::walk:
            return "17_xingzou_zhayan";
        case Anim::walkQuick:
            return "17.5_kuaisuzou_zhayan";
        case Anim::swiming:
            return "08_youyong_zhayan";
        default:
            return "";
    }
}

// Every clip the penguin's states play, with their blinks, for the data check.
const bool kClipsNamed = CharacterClips::Register("PenguinCtr", [] {
    // Blinks are not part of clip_of, so a second pass over the states adds them to the list.
    auto clips = CharacterClips::OfStates<Anim>([](Anim a) { return clip_of(a).clip; });
    for (auto& c : CharacterClips::OfStates<Anim>(blink_of)) clips.push_back(c);
    return clips;
});

const std::vector<std::string> kHappy = {"pen_happy1", "pen_happy2", "pen_happy3"};
const std::string kSnowAmbience = "5_amb_snow2";
const std::string kSkating = "pen_ski";

}  // namespace

// Sets up the new state first, then cancels what belongs to the other states by comparing with
// value, and stores the state last. Asking for the current state does nothing, so a second press
// while swiming neither restarts the clip nor resets the blink timer. Going from walk to idleland,
// for example, starts LandIdleAnim and then cancels WalkOtherAnim.
void PenguinCtr::_PenguinAnim(penguinAnim value) {
    if (value == _penguinAnim) return;
    StateClip c = clip_of(value);
    // Lets the sound helpers ask whether this state is still on. It copies value because a helper
    // may keep it after this call has returned, and it answers false until the last line below has
    // stored the new state.
    auto holds = [this, value] { return still(value); };
    if (value == Anim::skating) App::MgrAudio().Play(kSkating, true, 1, 1);
    // Entering either walk overwrites walkSpeed, so a value loaded from data lasts only until the
    // first walk.
    if (value == Anim::walk) walkSpeed = 1;
    if (value == Anim::walkQuick) walkSpeed = 3;
    // The resting angle for IdleWaterStep. 150 is 30 mirrored about the vertical (180 - 30), so a
    // penguin that swam flipped keeps facing its side while it rests.
    if (value == Anim::idleWater) initAngeZ = scaleY > 0 ? 30.0f : 150.0f;
    play_clip(penguinSkelet.get(), c.clip, c.loop);
    switch (value) {
        case Anim::idleland:
            invoke_repeating("LandIdleAnim", 5, 8);
            break;
        case Anim::idleWater:
            invoke_repeating("WaterIdleOtherAnim", 5, 8);
            break;
        case Anim::walk:
            invoke_repeating("WalkOtherAnim", 5, 8);
            break;
        case Anim::walkQuick:
            invoke_repeating("QuickWalkAnim", 5, 8);
            break;
        case Anim::swiming:
            // Clears velocity the body has gathered, for instance from the push in FingerDown, so
            // that it does not add to the motion of the physics step.
            if (auto* body = pengRigi.get()) body->set_velocity({0, 0});
            if (auto* p = swimPar.get()) p->play();
            invoke_repeating("SwimOtherAnim", 5, 8);
            start_swim_sounds(0.4f, holds);
            break;
        case Anim::swimNoMove:
            if (auto* body = pengRigi.get()) body->set_velocity({0, 0});
            start_swim_sounds(0.4f, holds);
            break;
        case Anim::chaseSwiming:
            start_swim_sounds(0.4f, holds);
            break;
        case Anim::eatWater:
            slow_to_stop(0.1f);
            play_random_if(0.4f, {"5_eathebi1", "5_eathebi2"}, holds);
            play_random_if(0.6f, kHappy, holds);
            break;
        case Anim::happyWater:
            slow_to_stop(1);
            play_random_if(0.4f, kHappy, holds);
            break;
        case Anim::happyLand:
            play_random_if(0.4f, {"5_clap_pen"}, holds);
            play_random_if(0.4f, kHappy, holds);
            break;
        case Anim::dropWater:
        case Anim::standUp:
        case Anim::jump3:
            slow_to_stop(1);
            break;
        case Anim::bited:
            play_random_if(0.2f, {"pen_cry1", "pen_cry2", "pen_cry3", "pen_cry4"}, holds);
            break;
        default:
            break;
    }
    // Each timer is cancelled unless its own state is being entered. A new state with a repeating
    // timer needs a line here too, or the timer goes on firing in the states that follow.
    if (value != Anim::idleWater) cancel_invoke("WaterIdleOtherAnim");
    // chaseSwiming does not start the particles, but lets a stream already running from swiming
    // continue.
    if (value != Anim::swiming && value != Anim::chaseSwiming)
        if (auto* p = swimPar.get()) p->stop();
    if (value != Anim::walk) cancel_invoke("WalkOtherAnim");
    if (value != Anim::walkQuick) cancel_invoke("QuickWalkAnim");
    if (value != Anim::swiming) cancel_invoke("SwimOtherAnim");
    if (value != Anim::idleland) cancel_invoke("LandIdleAnim");
    // Nothing else in this class ends the skating sound, so leaving the slide has to.
    if (value != Anim::skating && App::MgrAudio().IsPlaying(kSkating))
        App::MgrAudio().Stop(kSkating);
    stop_swim_loop();
    _penguinAnim = value;
}

// Brings tempSpeed from its present value down to 0 over the given seconds. IdleWaterStep works on
// the same field, so a penguin that goes idle before the tween is done coasts on what is left.
void PenguinCtr::slow_to_stop(float seconds) {
    engine::Tweens::value([this] { return tempSpeed; }, [this](float v) { tempSpeed = v; }, 0,
                          seconds, this);
}

// Mirrors by writing the whole local scale, so y and z return to 1 even if swimming had flipped y.
// The walk in on_physics_step multiplies by the x written here, which is what makes a mirrored
// penguin walk left.
void PenguinCtr::_PenguinDir(penguinDir value) {
    if (value == _penguinDir) return;
    transform().set_local_scale({value == penguinDir::left ? -1.0f : 1.0f, 1, 1});
    _penguinDir = value;
}

// Connects the skeleton's events, the foot trigger and the head zone once the base class has
// started. Each is skipped when its object is not set, so a level may leave it out.
void PenguinCtr::on_start() {
    SteeredCharacter::on_start();
    if (auto* skeleton = penguinSkelet.get())
        skeleton->on_event(*this,
                           [this](const engine::AnimationEvent& e) { on_step_event(e.name); });
    watch_foot_zone();
    if (headColl) HeadCrossing::watch_creature(*this, headColl.get(), "1_amb_air2");
}

// Turns two animation keys into step sounds. The state and control checks keep the same keys
// silent in other clips and in walks run by a script.
void PenguinCtr::on_step_event(const std::string& key) {
    if (key != "pao_qianjiao" && key != "pao_houjiao") return;
    if (!(still(Anim::walk) || still(Anim::walkQuick)) || !under_player_control()) return;
    if (isSnowField)
        play_random({"pen_crawl1_mud", "pen_crawl2_mud", "pen_crawl3_mud", "pen_crawl4_mud"});
    else
        play_random({"pen_crawl1", "pen_crawl2", "pen_crawl3", "pen_crawl4"});
    if (!isHappy) return;
    // The count is tested before it goes up: steps 1 and 3 see 0 and 2 and stay quiet, steps 2 and
    // 4 see 1 and 3 and chuckle.
    if (happySteps_++ % 2 == 1) play_random(kHappy);
}

void PenguinCtr::watch_foot_zone() {
    engine::GameObject* feet = foot.get();
    // Both zones hang on this check: without soneField the happy spot is not watched either.
    if (!soneField || !feet) return;
    auto* relay = Collider2DEvent::Get(feet);
    relay->Event_TriggerEnter2D.Add(this, [this](engine::GameObject*, engine::Collider& c) {
        engine::GameObject& other = c.game_object();
        // The snow field is recognised as one particular object, the happy spot by its name, so
        // several objects called HappyMirror would all count.
        if (&other == soneField.get()) {
            isSnowField = true;
            if (App::MgrAudio().IsPlaying(kSnowAmbience)) App::MgrAudio().Stop(kSnowAmbience);
        } else if (other.name() == "HappyMirror") {
            isHappy = true;
        }
    });
    relay->Event_TriggerExit2D.Add(this, [this](engine::GameObject*, engine::Collider& c) {
        engine::GameObject& other = c.game_object();
        if (&other == soneField.get()) {
            isSnowField = false;
            // This is the position of the zone, not of the penguin. Leaving a field placed at x
            // 100 brings the snow ambience back; leaving one at 80 or less does not.
            if (other.transform().position().x > 80)
                App::MgrAudio().Play(kSnowAmbience, true, 1, 1);
        } else if (other.name() == "HappyMirror") {
            isHappy = false;
            // The next visit starts again with a quiet step.
            happySteps_ = 0;
        }
    });
}

void PenguinCtr::limit_area() {
    // The clamp applies only while the player steers in the water, so a script can take the
    // penguin beyond the swimming area.
    if (under_player_control() && !isLand) swim::limit_area(transform(), confimeX, confirmeY);
}

void PenguinCtr::on_physics_step() {
    float dt = engine::Time::fixed_delta();
    engine::Transform& t = transform();
    // States not listed, such as swimNoMove and the jumps, get no movement from this method.
    switch (_penguinAnim) {
        case Anim::idleWater:
            IdleWaterStep();
            break;
        case Anim::walk:
        case Anim::walkQuick:
            // The x scale is 1 or -1 after _PenguinDir. With walkQuick at 3 and a step of 0.02
            // seconds this gives 0.06 facing right and -0.06 facing left.
            swim::move_forward(t, walkSpeed * dt * t.local_scale().x);
            break;
        case Anim::swiming:
        case Anim::bited:
        case Anim::chaseSwiming:
            // A bitten penguin keeps swimming, since bited shares this step. The third value is
            // the same condition that limit_area tests.
            creature_swim_step({confimeX, confirmeY, under_player_control() && !isLand, maxSpeed,
                                chaseAngleClimp, rightRotePos.get(), 0.04f, true});
            break;
        // The slide follows the penguin's own axis: a mirrored penguin still slides forwards.
        case Anim::skating:
            swim::move_forward(t, skatSpeed * dt);
            break;
        case Anim::eatWater:
            // Eating drifts at a tenth of skatSpeed, 1 unit per second at the default of 10,
            // whatever tempSpeed holds.
            swim::move_forward(t, skatSpeed * 0.1f * dt);
            break;
        default:
            break;
    }
}

void PenguinCtr::IdleWaterStep() {
    engine::Transform& t = transform();
    // Loses 3 percent per physics step: 6 becomes 5.82, then about 5.65, and after 23 steps
    // roughly half is left. The factor knows nothing of the step length, so changing the fixed
    // step changes the glide.
    tempSpeed *= 0.97f;
    limit_area();
    // The speed fades in any case, but the drift and the turn to the resting angle need player
    // control, or they would pull against a script placing the penguin.
    if (!under_player_control()) return;
    swim::rotate_towards(t, initAngeZ, 0.04f);
    swim::move_forward(t, tempSpeed * engine::Time::fixed_delta());
}

void PenguinCtr::FingerDown(int, engine::Vec2) {
    // Recorded before any control check, because UpAnim reads it later, when control may have
    // changed hands.
    isPress = true;
    float x = transform().position().x;
    // Chase taps and the push during the drop work without player control; everything after them
    // needs it.
    if (isChase) {
        chase_tap({maxSpeed, 1, 0.5f, &isContinePress, [this] { return isChase; }});
    } else if (still(Anim::dropWater) && x > kDropPushMinX && x < kDropPushMaxX) {
        // The bounds are exclusive: a tap at x -20 pushes to the right, a tap at exactly -27 or
        // -16 does nothing.
        if (auto* body = pengRigi.get()) body->add_force({100, 0}, engine::ForceMode::force);
    }
    if (!under_player_control()) return;
    // Drops the idle left waiting by the previous release. Without this, a quick second tap could
    // be cut short by the first tap's timer as soon as the finger is up again.
    cancel_invoke("UpAnim");
    if (!isLand) {
        _PenguinAnim(Anim::swiming);
        return;
    }
    fingerDownPos = finger_point();
    // A penguin at x 5 turns left for a touch at 3 and right for one at 5 or beyond. Turning comes
    // before the wall test, so it faces the finger even where it cannot walk.
    _PenguinDir(x > fingerDownPos.x ? penguinDir::left : penguinDir::right);
    if (isLandWall)
        _PenguinAnim(Anim::idleland);
    else
        _PenguinAnim(isSlowDownSpeed ? Anim::walk : Anim::walkQuick);
}

void PenguinCtr::FingerUp(int, engine::Vec2) {
    isPress = false;
    // The wait bridges the gap between quick taps, so the penguin does not fall back to idle in
    // between.
    if (under_player_control()) invoke("UpAnim", 0.4f);
}

void PenguinCtr::UpAnim() {
    // Checked again because a script may have taken control, or the finger come back, during the
    // wait.
    if (!under_player_control() || isPress) return;
    _PenguinAnim(isLand ? Anim::idleland : Anim::idleWater);
}

// Run by the timer from _PenguinAnim. The state is tested now and, through the lambda, can be
// tested again by queue_variant once time has passed.
void PenguinCtr::LandIdleAnim() {
    if (still(Anim::idleland))
        queue_variant(penguinSkelet.get(), {blink_of(Anim::idleland)}, "LandIdleAnim",
                      clip_of(Anim::idleland).clip, landIldeTime,
                      [this] { return still(Anim::idleland); });
}

void PenguinCtr::WaterIdleOtherAnim() {
    if (!still(Anim::idleWater)) return;
    randomName = pick_variant(waterOtherName, "waterOtherName");
    if (randomName.empty()) return;
    // A clip added to waterOtherName gets 1.3 seconds unless it is given its own length here.
    idleTimeOther = randomName == "09_shuixia_idle_shangxiakan" ? 2.667f : 1.3f;
    queue_variant(penguinSkelet.get(), {randomName}, "waterOtherName",
                  clip_of(Anim::idleWater).clip, idleTimeOther,
                  [this] { return still(Anim::idleWater); });
}

// Blink and base clip are both looked up by state, so a renamed clip changes only in the tables at
// the top.
void PenguinCtr::WalkOtherAnim() {
    if (still(Anim::walk))
        queue_variant(penguinSkelet.get(), {blink_of(Anim::walk)}, "WalkOtherAnim",
                      clip_of(Anim::walk).clip, timeOther, [this] { return still(Anim::walk); });
}

void PenguinCtr::QuickWalkAnim() {
    if (still(Anim::walkQuick))
        queue_variant(penguinSkelet.get(), {blink_of(Anim::walkQuick)}, "QuickWalkAnim",
                      clip_of(Anim::walkQuick).clip, quickTime,
                      [this] { return still(Anim::walkQuick); });
}

// chaseSwiming and swimNoMove have no such variant; entering them cancels this timer.
void PenguinCtr::SwimOtherAnim() {
    if (still(Anim::swiming))
        queue_variant(penguinSkelet.get(), {blink_of(Anim::swiming)}, "SwimOtherAnim",
                      clip_of(Anim::swiming).clip, swimTime,
                      [this] { return still(Anim::swiming); });
}

using PenguinCtr_penguinCtr = PenguinCtr::penguinCtr;
using PenguinCtr_penguinAnim = PenguinCtr::penguinAnim;
using PenguinCtr_penguinDir = PenguinCtr::penguinDir;
ENGINE_ENUM(PenguinCtr_penguinCtr, {"playerCtr", PenguinCtr::penguinCtr::playerCtr},
            {"cameraCtr", PenguinCtr::penguinCtr::cameraCtr},
            {"systemCtr", PenguinCtr::penguinCtr::systemCtr});
// The strings repeat the enumerators. A new state needs an entry here as well as a case in
// clip_of.
ENGINE_ENUM(PenguinCtr_penguinAnim, {"idleland", Anim::idleland}, {"idleWater", Anim::idleWater},
            {"walk", Anim::walk}, {"swiming", Anim::swiming}, {"skating", Anim::skating},
            {"getDown", Anim::getDown}, {"eatWater", Anim::eatWater}, {"eatIdle", Anim::eatIdle},
            {"happyWater", Anim::happyWater}, {"happyLand", Anim::happyLand},
            {"dropWater", Anim::dropWater}, {"dropLand", Anim::dropLand},
            {"dropBlowWater", Anim::dropBlowWater}, {"standUp", Anim::standUp},
            {"bited", Anim::bited}, {"jump1", Anim::jump1}, {"jump2", Anim::jump2},
            {"jump3", Anim::jump3}, {"chaseSwiming", Anim::chaseSwiming},
            {"swimNoMove", Anim::swimNoMove}, {"walkQuick", Anim::walkQuick});
ENGINE_ENUM(PenguinCtr_penguinDir, {"right", PenguinCtr::penguinDir::right},
            {"left", PenguinCtr::penguinDir::left});

ENGINE_COMPONENT(PenguinCtr) {
    using T = PenguinCtr;
    t.field("_penguinAnim", &T::_penguinAnim);
    t.field("_penguinCtr", &T::_penguinCtr);
    t.field("_penguinDir", &T::_penguinDir);
    t.field("penguinSkelet", &T::penguinSkelet);
    t.field("skatSpeed", &T::skatSpeed);
    t.field("walkSpeed", &T::walkSpeed);
    t.field("pengRigi", &T::pengRigi);
    t.field("initAngeZ", &T::initAngeZ);
    // Fields with a spelled-out type are inherited: a pointer to such a member has the base
    // class's type, not PenguinCtr's, so the type is given by hand.
    t.field<float>("scaleY", &T::scaleY);
    t.field<float>("tempSpeed", &T::tempSpeed);
    t.field("maxSpeed", &T::maxSpeed);
    t.field<engine::Vec3>("fingerDownPos", &T::fingerDownPos);
    t.field<float>("angleZ", &T::angleZ);
    t.field<float>("roteZ", &T::roteZ);
    t.field<bool>("isChase", &T::isChase);
    t.field("rightRotePos", &T::rightRotePos);
    t.field("isLand", &T::isLand);
    t.field<bool>("isPress", &T::isPress);
    t.field("foot", &T::foot);
    t.field("confimeX", &T::confimeX);
    t.field("confirmeY", &T::confirmeY);
    t.field("isLandWall", &T::isLandWall);
    t.field("isSlowDownSpeed", &T::isSlowDownSpeed);
    t.field("swimPar", &T::swimPar);
    t.field("chaseAngleClimp", &T::chaseAngleClimp);
    t.field<float>("chaseMinSpeed", &T::chaseMinSpeed);
    t.field("isContinePress", &T::isContinePress);
    t.field<engine::Ref<engine::GameObject>>("fingerGuide", &T::fingerGuide);
    t.field<float>("timeChase", &T::timeChase);
    t.field<int>("ChaseClickNum", &T::ChaseClickNum);
    t.field<bool>("isFingerShow", &T::isFingerShow);
    t.field("isSnowField", &T::isSnowField);
    t.field("soneField", &T::soneField);
    t.field("headColl", &T::headColl);
    t.field("isHappy", &T::isHappy);
    t.field("waterOtherName", &T::waterOtherName);
    t.field("idleTimeOther", &T::idleTimeOther);
    t.field("randomName", &T::randomName);
    t.field("timeOther", &T::timeOther);
    t.field("quickTime", &T::quickTime);
    t.field("swimTime", &T::swimTime);
    t.field("landIldeTime", &T::landIldeTime);
    // These are the same strings that invoke, invoke_repeating and cancel_invoke use above, so
    // renaming a method means changing both places.
    t.method("UpAnim", &T::UpAnim);
    t.method("LandIdleAnim", &T::LandIdleAnim);
    t.method("WaterIdleOtherAnim", &T::WaterIdleOtherAnim);
    t.method("WalkOtherAnim", &T::WalkOtherAnim);
    t.method("QuickWalkAnim", &T::QuickWalkAnim);
    t.method("SwimOtherAnim", &T::SwimOtherAnim);
}

}  // namespace dinosea
