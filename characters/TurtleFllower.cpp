/*
 * Runs a young creature that patrols until it is touched or tapped, then follows the hero. The
 * physics step chooses the movement from isFollow, isDoor and the state, while the _Turtle setter
 * changes clips, sounds and the repeating calls that mix in variant clips. Follow is the step from
 * patrolling to following, and both input handlers lead to it. While following, the hero's own
 * animation state decides between chasing and bobbing, with speeds and the bobbing flag carried
 * over from step to step.
 */
#include "characters/TurtleFllower.h"

#include <cmath>

#include "characters/DinSwimming.h"
#include "characters/SwimMath.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {
namespace {

using State = TurtleFllower::turtleState;

// The screen-edge marker that shows where the waiting young one is; it belongs to the exit
// door's scripts and is told to go by name, so the follower needs no header of it.
constexpr const char* kMarkerType = "AvatarRote";
constexpr const char* kMarkerGoes = "GameDestroy";

}  // namespace

// Index 1 has no case of its own, so it shares the fourth list with every value other than 0, 2
// and 3.
const std::vector<std::string>& TurtleFllower::idle_variants() const {
    switch (sceneIndex) {
        case 0:
            return idleOtherName;
        case 2:
            return idleOtherName2;
        case 3:
            return idleOtherName3;
        default:
            return idleOtherName4;
    }
}

const std::vector<std::string>& TurtleFllower::swim_variants() const {
    switch (sceneIndex) {
        case 0:
            return swimOtherName;
        case 2:
            return swimOtherName2;
        case 3:
            return swimOtherName3;
        default:
            return swimOtherName4;
    }
}

bool TurtleFllower::warn_once(const std::string& what) {
    // The text itself is the key, so each different message is logged once per component, even
    // when the caller runs every few seconds.
    if (warned_.insert(what).second)
        engine::Log::warning(game_object().name() + ": TurtleFllower: " + what);
    return false;
}

void TurtleFllower::_Turtle(turtleState value) {
    // Setting the current state again does nothing, so the clip does not restart and no second
    // repeating call is started.
    if (value == _turtle) return;
    auto* skeleton = turtleSkelet.get();
    auto set_clip = [skeleton](const std::string& clip, bool loop) {
        // An empty clip name leaves the present clip running.
        if (skeleton && !clip.empty()) skeleton->set_animation(0, clip, loop);
    };
    switch (value) {
        case State::idle:
            stop_swim_sounds();
            set_clip(idleClip, true);
            invoke_repeating("IdleOtherAnim", 3, 3);
            break;
        case State::followerSwim:
            if (isDoor) play_swim_sound();
            set_clip(swimClip, true);
            invoke_repeating("SwimAnimOther", 3, 3);
            break;
        case State::end:
            play_swim_sound();
            set_clip(swimClip, true);
            break;
        case State::happy: {
            stop_swim_sounds();
            set_clip(happyClip, happyLoops);
            auto sounds = happySounds;
            // The list is copied into the callback, so the delayed sound picks from the list as it
            // was when the state changed.
            if (!sounds.empty())
                App::MgrTool().YieldMethod(
                    happySoundDelay, [sounds] { App::MgrAudio().RandomPlay(sounds, false); }, this);
            break;
        }
    }
    // The swim timer is cancelled only on entering idle. SwimAnimOther tests the state itself, so
    // a tick during end or happy queues nothing.
    if (value == State::idle)
        cancel_invoke("SwimAnimOther");
    else
        cancel_invoke("IdleOtherAnim");
    _turtle = value;
}

void TurtleFllower::play_swim_sound() {
    // Tested before the random pick, which needs at least one name.
    if (swimAudios.empty()) {
        warn_once("swimAudios is empty, no swimming sound");
        return;
    }
    if (auto* s = App::MgrAudio().Play(engine::Random::global().pick(swimAudios), true, 1, 1))
        s->set_volume(1);
}

// The name picked by play_swim_sound is not remembered, so every name in the list is checked and
// stopped if it is playing.
void TurtleFllower::stop_swim_sounds() {
    auto& audio = App::MgrAudio();
    for (const std::string& name : swimAudios)
        if (audio.IsPlaying(name)) audio.Stop(name);
}

void TurtleFllower::on_start() {
    auto* relay = Collider2DEvent::Get(&game_object());
    relay->Event_TriggerEnter2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
        // Only the player's touch counts, and only before joining. A touch plays a happy sound at
        // once; a tap goes straight to Follow. Follow has no guard of its own, so both handlers
        // test isFollow first.
        if (!other.game_object().compare_tag("Player") || isFollow) return;
        if (!happySounds.empty()) App::MgrAudio().RandomPlay(happySounds, false);
        Follow();
    });
    engine::TapListener::get(game_object()).on_click.add(this, [this](engine::GameObject&) {
        if (!isFollow) Follow();
    });
}

void TurtleFllower::Follow() {
    isFollow = true;
    _Turtle(State::followerSwim);
    if (auto* bubbles = swimpar.get()) bubbles->play();
    // Patrol mirrors the creature with a negative x scale. That is undone here because FollowStep
    // shows direction through rotation and the sign of the y scale.
    transform().set_local_scale({1, 1, 1});
    if (auto* shape = game_object().get_component<engine::Collider>()) shape->set_enabled(false);
    tell_marker_to_go();
    App::MgrTool().YieldMethod(
        1,
        [this] {
            // The reference is read when the delay ends, so a door that is gone by then is
            // skipped.
            if (engine::GameObject* door = _DoorHead.get()) door->set_active(true);
        },
        this);
}

void TurtleFllower::tell_marker_to_go() {
    engine::GameObject* marker = headAnte.get();
    if (!marker) {
        warn_once("no headAnte marker to send away");
        return;
    }
    // Only the first component with the matching type name is told.
    for (engine::Component* c : marker->components()) {
        if (c->type_info() && c->type_info()->name == kMarkerType) {
            c->call_method(kMarkerGoes);
            return;
        }
    }
    warn_once("headAnte has no " + std::string(kMarkerType));
}

void TurtleFllower::on_physics_step() {
    float dt = engine::Time::fixed_delta();
    if (_turtle == State::end) {
        swim::rotate_towards(transform(), 0, 0.05f);
        swim::move_forward(transform(), 4 * dt);
    }
    if (isFollow) {
        // With isDoor set, neither following nor patrolling moves the creature; only the end
        // movement above still runs.
        if (isDoor) return;
        if (engine::GameObject* target = moveTargetPos.get()) {
            engine::Vec3 a = transform().position();
            engine::Vec3 b = target->transform().position();
            // Measured before FollowStep because BobStep uses this distance to decide whether the
            // creature has arrived. Depth is ignored.
            disTarget = std::hypot(a.x - b.x, a.y - b.y);
        }
        FollowStep();
        return;
    }
    if (!isDoor) Patrol();
}

void TurtleFllower::FollowStep() {
    DinSwimming* hero = dinState.get();
    engine::GameObject* target = moveTargetPos.get();
    if (!hero || !target) return;
    engine::Transform& t = transform();
    angleZ = t.rotation();
    // The creature faces the hero but travels towards moveTargetPos, so its heading and its path
    // can differ.
    roteZ = swim::heading_to_finger(hero->transform().position(), t.position(), roteZ);
    scaleY = MgrData::OverTurnDir(angleZ, scaleY);
    t.set_local_scale({1, scaleY, 1});
    auto* skeleton = turtleSkelet.get();
    // In any other hero state neither branch runs: the creature does not turn, and followSpeed and
    // isIdleUp keep their last values.
    if (hero->_DinAnim() == DinSwimming::dinSkelet::swim) {
        isIdleUp = false;
        followSpeed = 10;
        if (skeleton) skeleton->time_scale = engine::move_towards(skeleton->time_scale, 1.0f, 0.5f);
        swim::rotate_towards(t, roteZ, 0.06f);
    } else if (hero->_DinAnim() == DinSwimming::dinSkelet::idle) {
        followSpeed = 0.5f;
        BobStep();
        if (skeleton) skeleton->time_scale = engine::move_towards(skeleton->time_scale, 0.5f, 0.5f);
        swim::rotate_towards(t, roteZ, 0.03f);
    }
    engine::Vec3 p = target->transform().position();
    followPos = {p.x, engine::clamp(p.y, climpY.x, climpY.y)};
    // Speed changes by at most 0.2 per step, so going from 0.5 to 10 takes 48 steps rather than a
    // jump.
    tempSpeed = engine::move_towards(tempSpeed, followSpeed, 0.2f);
    // While bobbing, the pull towards the target is skipped; it would work against the up and down
    // movement.
    if (isIdleUp) return;
    engine::Vec3 here = t.position();
    engine::Vec3 to = engine::move_towards(engine::Vec3{here.x, here.y, 0},
                                           engine::Vec3{followPos.x, followPos.y, 0},
                                           tempSpeed * engine::Time::fixed_delta());
    t.set_position(to);
}

void TurtleFllower::BobStep() {
    // Resting sets followSpeed to 0.5, so tempSpeed falls below 0.6 only once the creature has
    // nearly finished slowing down. The flag then stays set, even if the target drifts off, until
    // the hero swims again and FollowStep clears it.
    if (disTarget < 0.1f && tempSpeed < 0.6f) isIdleUp = true;
    if (!isIdleUp) return;
    // The goals of 1.1 and -1.1 lie beyond the turning points of 1 and -1, so the speed is sure to
    // pass them and reverse. With goals of exactly 1 and -1 these strict tests would never be met
    // and the bob would run on one way.
    if (upIdleSpeed < -1)
        upIdleTemp = 1.1f;
    else if (upIdleSpeed > 1)
        upIdleTemp = -1.1f;
    upIdleSpeed = engine::move_towards(upIdleSpeed, upIdleTemp, 0.01f);
    transform().translate_local({0, upIdleSpeed * engine::Time::fixed_delta()});
}

void TurtleFllower::Patrol() {
    engine::Transform& t = transform();
    engine::Vec3 s = t.local_scale();
    // move_forward ignores scale, so the x scale is multiplied in: its sign gives the direction,
    // and its size also scales the speed. With idleSpeed 0.5 and an x scale of -1 the creature
    // goes 0.5 units a second backwards along its own x axis, which is where the mirrored picture
    // faces.
    swim::move_forward(t, idleSpeed * engine::Time::fixed_delta() * s.x);
    // Turn by where it is, not by flipping: a young one put outside its range swims back in
    // instead of trembling on the spot.
    float x = t.position().x;
    // Only the sign changes; fabs keeps the size. Between the bounds the direction stays as it is.
    if (x > idleClimpX.y)
        t.set_local_scale({-std::fabs(s.x), s.y, 1});
    else if (x < idleClimpX.x)
        t.set_local_scale({std::fabs(s.x), s.y, 1});
}

void TurtleFllower::IdleOtherAnim() {
    if (_turtle == State::idle) queue_variant(idle_variants(), idleClip, 1.3f, State::idle);
}

void TurtleFllower::SwimAnimOther() {
    if (_turtle == State::followerSwim)
        queue_variant(swim_variants(), swimClip, swimVariantTime, State::followerSwim);
}

// Queues one random variant, played once, and after `delay` seconds queues the looping base clip
// behind it. `base` and `state` are captured by value, so the callback does not depend on the
// caller's arguments.
void TurtleFllower::queue_variant(const std::vector<std::string>& variants, const std::string& base,
                                  float delay, turtleState state) {
    auto* skeleton = turtleSkelet.get();
    if (!skeleton || base.empty()) return;  // no skeleton, or the kind without a young one
    if (variants.empty()) {
        warn_once("no variants to play");
        return;
    }
    skeleton->add_animation(0, engine::Random::global().pick(variants), false);
    App::MgrTool().YieldMethod(
        delay,
        [this, base, state] {
            // If the state has changed during the delay, the new state has set its own clip, and
            // queuing the old base would replace it later.
            if (_turtle != state) return;
            if (auto* s = turtleSkelet.get()) s->add_animation(0, base, true);
        },
        this);
}

using TurtleFllower_turtleState = TurtleFllower::turtleState;
ENGINE_ENUM(TurtleFllower_turtleState, {"idle", State::idle}, {"followerSwim", State::followerSwim},
            {"end", State::end}, {"happy", State::happy});

// Ties the text names used in data to the members. A name changed here no longer matches templates
// that set the field by its old name.
ENGINE_COMPONENT(TurtleFllower) {
    using T = TurtleFllower;
    t.field("dinState", &T::dinState);
    // This is the plain member, not the setter, so a value loaded through it starts no clip, sound
    // or repeating call.
    t.field("_turtle", &T::_turtle);
    t.field("turtleSkelet", &T::turtleSkelet);
    t.field("idleOtherName", &T::idleOtherName);
    t.field("idleOtherName2", &T::idleOtherName2);
    t.field("idleOtherName3", &T::idleOtherName3);
    t.field("idleOtherName4", &T::idleOtherName4);
    t.field("swimOtherName", &T::swimOtherName);
    t.field("swimOtherName2", &T::swimOtherName2);
    t.field("swimOtherName3", &T::swimOtherName3);
    t.field("swimOtherName4", &T::swimOtherName4);
    t.field("roteZ", &T::roteZ);
    t.field("moveTargetPos", &T::moveTargetPos);
    t.field("followSpeed", &T::followSpeed);
    t.field("angleZ", &T::angleZ);
    t.field("scaleY", &T::scaleY);
    t.field("tempSpeed", &T::tempSpeed);
    t.field("headAnte", &T::headAnte);
    t.field("_DoorHead", &T::_DoorHead);
    t.field("sceneIndex", &T::sceneIndex);
    t.field("climpY", &T::climpY);
    t.field("followPos", &T::followPos);
    t.field("disTarget", &T::disTarget);
    t.field("isFollow", &T::isFollow);
    t.field("idleClimpX", &T::idleClimpX);
    t.field("idleSpeed", &T::idleSpeed);
    t.field("isDoor", &T::isDoor);
    t.field("upIdleSpeed", &T::upIdleSpeed);
    t.field("upIdleTemp", &T::upIdleTemp);
    t.field("isIdleUp", &T::isIdleUp);
    t.field("swimpar", &T::swimpar);
    t.field("swimAudios", &T::swimAudios);
    t.field("idleClip", &T::idleClip);
    t.field("swimClip", &T::swimClip);
    t.field("happyClip", &T::happyClip);
    t.field("happyLoops", &T::happyLoops);
    t.field("happySoundDelay", &T::happySoundDelay);
    t.field("happySounds", &T::happySounds);
    t.field("swimVariantTime", &T::swimVariantTime);
    // These names must match the strings that _Turtle passes to invoke_repeating and
    // cancel_invoke, since the calls are made by name.
    t.method("IdleOtherAnim", &T::IdleOtherAnim);
    t.method("SwimAnimOther", &T::SwimAnimOther);
}

}  // namespace dinosea
