#include "characters/SteeredCharacter.h"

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
#include "framework/managers/MgrTool.h"

namespace dinosea {

engine::Vec3 SteeredCharacter::plane_point(engine::Vec2 screen_px) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {screen_px.x, screen_px.y, 0};
    engine::Vec3 p = camera->screen_to_world(screen_px, 0);
    return {p.x, p.y, 0};
}

engine::Vec3 SteeredCharacter::finger_point() {
    auto& gestures = engine::Engine::current().service<engine::GestureService>();
    return plane_point(gestures.primary_position());
}

bool SteeredCharacter::touch_blocked(int finger) {
    auto& gestures = engine::Engine::current().service<engine::GestureService>();
    engine::GameObject* under = gestures.object_under(finger);
    if (!under) return false;
    return under->compare_tag("UI") || under->compare_tag("Click") ||
           under->get_component<engine::Widget>() != nullptr;
}

void SteeredCharacter::on_start() {
    auto& engine = engine::Engine::current();
    engine.service<engine::UiInput>();  // the pickers that tell what a touch is on
    auto& gestures = engine.service<engine::GestureService>();
    gestures.on_finger_down(*this, [this](int finger, engine::Vec2 px) {
        if (ignores_touch(finger)) return;
        FingerDown(finger, px);
    });
    gestures.on_finger_up(*this, [this](int finger, engine::Vec2 px) { FingerUp(finger, px); });
}

void SteeredCharacter::chase_tap(ChaseBurst burst) {
    start_routine(ChaseClick(std::move(burst)));
    int before = ChaseClickNum++;
    if (before == 2)
        if (engine::GameObject* hint = fingerGuide.get()) hint->set_active(false);
}

void SteeredCharacter::chase_hint_step() {
    timeChase += engine::Time::fixed_delta();
    if (timeChase > 1 && ChaseClickNum <= 1 && !isFingerShow) {
        if (engine::GameObject* hint = fingerGuide.get()) hint->set_active(true);
        isFingerShow = true;
    }
}

engine::Routine SteeredCharacter::ChaseClick(ChaseBurst burst) {
    if (!burst.keepGoing()) co_return;
    *burst.tapFlag = true;
    if (tempSpeed < burst.cap) tempSpeed += burst.boost;
    co_await engine::wait_seconds(0.1f);
    *burst.tapFlag = false;
    co_await engine::wait_seconds(0.2f);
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
    if (skeleton->current_animation(0) != clip) skeleton->set_animation(0, clip, loop);
}

const std::string& SteeredCharacter::pick_variant(const std::vector<std::string>& list,
                                                  const char* what) {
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
                                     std::function<bool()> still) {
    if (!skeleton) return;
    const std::string& variant = pick_variant(variants, what);
    if (variant.empty()) return;
    skeleton->add_animation(0, variant, false);
    if (delay <= 0) {
        skeleton->add_animation(0, base, true);
        return;
    }
    engine::Ref<engine::SkeletonAnimation> held(skeleton);
    App::MgrTool().YieldMethod(
        delay,
        [held, base, still] {
            if (auto* s = held.get(); s && (!still || still())) s->add_animation(0, base, true);
        },
        this);
}

void SteeredCharacter::play_random(const std::vector<std::string>& names) {
    if (!names.empty()) App::MgrAudio().RandomPlay(names, false);
}

void SteeredCharacter::play_random_later(float delay, std::vector<std::string> names) {
    App::MgrTool().YieldMethod(
        delay, [this, names] { play_random(names); }, this);
}

void SteeredCharacter::start_particles(
    const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
    for (const auto& s : systems)
        if (auto* p = s.get()) p->play();
}

void SteeredCharacter::stop_particles(
    const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
    for (const auto& s : systems)
        if (auto* p = s.get()) p->stop();
}

}  // namespace dinosea
