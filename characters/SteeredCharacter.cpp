/*
 * Turns touches into movement and sound for the steered characters. Starting up hooks the gesture
 * service to the virtual finger handlers, and the controllers answer by changing state or starting
 * a chase burst. The swimming step then works from the finger's position and the shared speed,
 * heading and mirror fields; bursts write that same speed from a coroutine. The remaining helpers
 * play clips, variants, sounds and particles, with delayed ones asking a caller's condition before
 * they act.
 */
#include "characters/SteeredCharacter.h"

#include "characters/SwimMath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/GestureService.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/Widget.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

engine::Vec3 SteeredCharacter::finger_point() {
    auto& gestures = engine::Engine::current().service<engine::GestureService>();
    return engine::Camera::main_plane_point(gestures.primary_position());
}

bool SteeredCharacter::touch_blocked(int finger) {
    auto& gestures = engine::Engine::current().service<engine::GestureService>();
    engine::GameObject* under = gestures.object_under(finger);
    // Open water blocks nothing, so a touch with no object under it steers.
    if (!under) return false;
    return under->compare_tag("UI") || under->compare_tag("Click") ||
           under->get_component<engine::Widget>() != nullptr;
}

// An override has to call this, or its FingerDown and FingerUp are never registered.
void SteeredCharacter::on_start() {
    auto& engine = engine::Engine::current();
    engine.service<engine::UiInput>();  // the pickers that tell what a touch is on
    auto& gestures = engine.service<engine::GestureService>();
    gestures.on_finger_down(*this, [this](int finger, engine::Vec2 px) {
        if (ignores_touch(finger)) return;
        FingerDown(finger, px);
    });
    // Lifts are not filtered, so FingerUp also runs for a touch whose press was ignored.
    gestures.on_finger_up(*this, [this](int finger, engine::Vec2 px) { FingerUp(finger, px); });
}

void SteeredCharacter::chase_tap(ChaseBurst burst) {
    start_routine(ChaseClick(std::move(burst)));
    // The old count is tested: it is 2 on the third tap, which hides the hint.
    int before = ChaseClickNum++;
    if (before == 2)
        if (engine::GameObject* hint = fingerGuide.get()) hint->set_active(false);
}

void SteeredCharacter::chase_hint_step() {
    timeChase += engine::Time::fixed_delta();
    // The hint appears after more than one second of chase with at most one tap made. isFingerShow
    // keeps it from being switched on again.
    if (timeChase > 1 && ChaseClickNum <= 1 && !isFingerShow) {
        if (engine::GameObject* hint = fingerGuide.get()) hint->set_active(true);
        isFingerShow = true;
    }
}

// The burst is taken by value so that its condition and flag pointer survive the waits; the flag
// itself must outlive the routine.
engine::Routine SteeredCharacter::ChaseClick(ChaseBurst burst) {
    if (!burst.keepGoing()) co_return;
    *burst.tapFlag = true;
    // The cap is tested before adding, so speed can pass it by less than one boost: with cap 6 and
    // boost 1, 5.5 becomes 6.5.
    if (tempSpeed < burst.cap) tempSpeed += burst.boost;
    co_await engine::wait_seconds(0.1f);
    *burst.tapFlag = false;
    co_await engine::wait_seconds(0.2f);
    // Decays every 0.1 s until the speed is no longer above the minimum. With minimum 3 and decay
    // 0.5, a speed of 4 goes to 3.5 and then 3; other numbers may end slightly below the minimum.
    while (tempSpeed > chaseMinSpeed) {
        // A newer tap has taken over the decay.
        if (!burst.keepGoing() || *burst.tapFlag) co_return;
        tempSpeed -= burst.decay;
        co_await engine::wait_seconds(0.1f);
    }
    *burst.tapFlag = false;
}

void SteeredCharacter::play_clip(engine::SkeletonAnimation* skeleton, const std::string& clip,
                                 bool loop) {
    if (!skeleton || clip.empty()) return;
    // Restarting the same clip would make it jump to its first frame. When it is already current,
    // the loop argument has no effect.
    if (skeleton->current_animation(0) != clip) skeleton->set_animation(0, clip, loop);
}

const std::string& SteeredCharacter::pick_variant(const std::vector<std::string>& list,
                                                  const char* what) {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    if (list.empty()) {
        if (warned_empty_.insert(what).second)
            engine::Log::warning(game_object().name() + ": " + name() + "." + what +
                                 " is empty, no variant to play");
        return none;
    }
    return engine::Random::global().pick(list);
}

void SteeredCharacter::queue_variant(engine::SkeletonAnimation* skeleton,
                                     const std::vector<std::string>& variants, const char* what,
                                     const std::string& base, float delay,
                                     std::function<bool()> still, bool replace) {
    if (!skeleton) return;
    const std::string& variant = pick_variant(variants, what);
    if (variant.empty()) return;
    if (replace)
        skeleton->set_animation(0, variant, false);
    else
        skeleton->add_animation(0, variant, false);
    // Without a delay the base clip waits on the track until the variant ends, and the still
    // condition is not consulted.
    if (delay <= 0) {
        skeleton->add_animation(0, base, true);
        return;
    }
    // The skeleton may be gone when the delay ends, so a Ref is kept and checked again instead of
    // the raw pointer. The base name is captured as a copy for the same reason.
    engine::Ref<engine::SkeletonAnimation> held(skeleton);
    App::MgrTool().YieldMethod(
        delay,
        [held, base, still, replace] {
            auto* s = held.get();
            if (!s || (still && !still())) return;
            if (replace)
                s->set_animation(0, base, true);
            else
                s->add_animation(0, base, true);
        },
        this);
}

// The condition must be callable: unlike queue_variant, this does not accept an empty function.
void SteeredCharacter::play_random_if(float delay, std::vector<std::string> names,
                                      std::function<bool()> still) {
    App::MgrTool().YieldMethod(
        delay,
        [this, names, still] {
            if (still()) play_random(names);
        },
        this);
}

void SteeredCharacter::start_swim_sounds(float delay, std::function<bool()> still) {
    App::MgrAudio().Play("dino_swim_acc", false, 1, 1);
    App::MgrTool().YieldMethod(
        delay,
        [still] {
            if (still()) App::MgrAudio().Play("dino_swim_loop", true, 1, 1);
        },
        this);
}

void SteeredCharacter::stop_swim_loop() {
    auto& audio = App::MgrAudio();
    if (audio.IsPlaying("dino_swim_loop")) audio.Stop("dino_swim_loop");
}

// The order matters: clamp, aim, adjust speed or chase heading, mirror, then move and turn. The
// clamp comes first, so movement past the bounds is corrected on the next step.
void SteeredCharacter::creature_swim_step(const SwimStep& step) {
    engine::Transform& t = transform();
    float dt = engine::Time::fixed_delta();
    fingerDownPos = finger_point();
    if (step.limitArea) swim::limit_area(t, step.xBounds, step.yBounds);
    angleZ = t.rotation();
    engine::Vec3 reference = step.reference ? step.reference->transform().position() : t.position();
    roteZ = swim::heading_to_finger(fingerDownPos, reference, roteZ);
    // In a chase the speed is left to the tap bursts, and the heading is held within the chase
    // bounds without any surface handling.
    if (isChase) {
        chase_hint_step();
        roteZ = engine::clamp(roteZ, step.chaseBounds.x, step.chaseBounds.y);
    } else {
        // Gains up to 0.4 per step, so reaching 6 from rest takes 15 steps.
        tempSpeed = engine::move_towards(tempSpeed, step.topSpeed, 0.4f);
        roteZ = swim::surface_turn(roteZ, scaleY, t.position().y, step.yBounds.y);
        swim::settle_at_finger(t, swim::inside_area(fingerDownPos, step.xBounds, step.yBounds),
                               step.topSpeed, roteZ, tempSpeed);
    }
    // Uses the angle read before this step's turn, so the mirror follows a new rotation one step
    // later.
    scaleY = MgrData::OverTurnDir(angleZ, t.local_scale().y);
    t.set_local_scale({t.local_scale().x, scaleY, 1});
    if (!step.rotateBeforeMove) swim::move_forward(t, tempSpeed * dt);
    // By default the move has already happened, so the cap sees the new height. It is skipped in a
    // chase, where the clamped heading stands.
    if (!isChase) roteZ = swim::surface_cap(roteZ, scaleY, t.position().y, step.yBounds.y);
    swim::rotate_towards(t, roteZ, step.factor);
    if (step.rotateBeforeMove) swim::move_forward(t, tempSpeed * dt);
}

void SteeredCharacter::play_random(const std::vector<std::string>& names) {
    if (!names.empty()) App::MgrAudio().RandomPlay(names, false);
}

// The names are taken and captured by value, because the caller's list may be gone when the delay
// ends.
void SteeredCharacter::play_random_later(float delay, std::vector<std::string> names) {
    App::MgrTool().YieldMethod(
        delay, [this, names] { play_random(names); }, this);
}

void SteeredCharacter::start_particles(
    const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
    // Empty references in the list are skipped.
    for (const auto& s : systems)
        if (auto* p = s.get()) p->play();
}

void SteeredCharacter::stop_particles(
    const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
    for (const auto& s : systems)
        if (auto* p = s.get()) p->stop();
}

}  // namespace dinosea
