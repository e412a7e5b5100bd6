/*
 * Sets up the title scene in on_start, then keeps the hero moving from three separate callbacks.
 * RandomSkelet queues a stroke on the skeleton's track 0, on_physics_step reads the stroke playing
 * there and derives both speeds from its name, and on_late_frame brings the camera along. A picked
 * stroke therefore changes the motion only once it is really playing. The play button has its own
 * path: IE_Button reveals it and sets isClickBtn, which OnPlayClick checks before it loads the
 * next scene.
 */
#include "frontend/screens/TitleSwimLoop.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Locale.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrTool.h"
#include "frontend/screens/HitArea.h"

namespace dinosea {

namespace {

// Only the first three start places have two background segments to show.
constexpr std::size_t kStartPlaces = 3;
constexpr float kCameraZ = -10;

// What changes with the title language; `logo` is an index into the `language` list, and
// `button_time` is the wait before the play button appears.
struct LanguageTitle {
    std::size_t logo;
    const char* loop;
    float button_time;
    const char* voice;
};

constexpr LanguageTitle kEnglish{0, "shibo", 4.667f, "eng_sub1"};
constexpr LanguageTitle kChinese{1, "shuibo", 2.83f, "ch_sub1"};

// Steps towards the target without passing it: with a step of 0.02, 2.99 goes to 3 and not to
// 3.01.
float approach(float value, float target, float max_step) {
    return value + std::clamp(target - value, -max_step, max_step);
}

}  // namespace

void TitleSwimLoop::on_start() {
    StartMusic();
    // Child order matters: the skeleton is taken from child 0, and the camera's anchor is child 1.
    if (engine::GameObject* body = game_object().child(0))
        skelet = engine::Ref<engine::SkeletonAnimation>(
            body->get_component<engine::SkeletonAnimation>());
    PlaceAtRandomStart();
    // Comes after the placement, so the camera starts at the chosen place instead of jumping there
    // on the first late frame.
    FollowWithCamera();
    // Has to run before IE_Button starts, because it sets the clikTime that the routine waits for.
    ShowTitleForLanguage();
    start_routine(IE_Button());
    if (engine::GameObject* button = btn.get())
        engine::TapListener::get(*button).on_click.add(
            this, [this](engine::GameObject&) { OnPlayClick(); });
    if (auto* s = skelet.get()) s->set_animation(0, "youyong_baidong", true);
    // Found by its string name, so the registration at the end has to keep the same one.
    invoke_repeating("RandomSkelet", 3, 4);
}

void TitleSwimLoop::StartMusic() {
    auto& audio = App::MgrAudio();
    // No sound object comes back for a missing clip; the title goes on silent.
    if (auto* music = audio.DontDestroyPlay("bgm", true, 1, 1)) music->set_volume(1);
    audio.Play("amb_water", true, 1, 1);
}

void TitleSwimLoop::PlaceAtRandomStart() {
    std::size_t places = std::min(iniPosX.size(), kStartPlaces);
    if (places == 0) return;
    // The draw indexes iniPosX directly, so it has to stay below `places`; the early return covers
    // an empty list.
    auto a = static_cast<std::size_t>(engine::Random::global().range(0, static_cast<int>(places)));
    engine::Vec3 p = transform().position();
    transform().set_position({iniPosX[a], p.y, p.z});
    // Shows the chosen segment and the one after it, so place 2 shows segments 2 and 3. The list
    // may be shorter than that, hence the size check.
    for (std::size_t i : {a, a + 1})
        if (i < bgScrene.size())
            if (engine::GameObject* segment = bgScrene[i].get()) segment->set_active(true);
}

void TitleSwimLoop::ShowTitleForLanguage() {
    const auto& code = engine::Engine::current().service<engine::Locale>().language().code;
    // Only the exact code "zh" gets the Chinese title; "zh-Hant" gets the English one like the
    // rest.
    const LanguageTitle& title = code == "zh" ? kChinese : kEnglish;
    if (title.logo < language.size())
        if (engine::SkeletonAnimation* logo = language[title.logo].get()) {
            logo->game_object().set_active(true);
            logo->set_animation(0, "idle", false);
            logo->add_animation(0, title.loop, true);
        }
    // Outside the logo check, so the button's timing and the voice still work when the logo is
    // missing.
    clikTime = title.button_time;
    App::MgrAudio().Play(title.voice, false, 1, 1);
}

engine::Routine TitleSwimLoop::IE_Button() {
    // In English the button appears at 4.667 s, starts to pulse at 5.667 s and accepts taps from
    // about 5.767 s. The reference is looked up again after each wait, since the object may have
    // gone in the meantime.
    co_await engine::wait_seconds(clikTime);
    if (engine::GameObject* button = btn.get()) button->set_active(true);
    co_await engine::wait_seconds(1);
    if (engine::GameObject* button = btn.get()) {
        auto& pulse = engine::ScaleTween::begin(*button, 1, {0.8f, 0.8f, 1});
        pulse.style = engine::TweenStyle::PingPong;
    }
    co_await engine::wait_seconds(0.1f);
    isClickBtn = true;
}

void TitleSwimLoop::OnPlayClick() {
    if (!isClickBtn) return;
    engine::GameObject* button = btn.get();
    if (!button) return;
    App::MgrAudio().Play("button", false, 1, 1);
    // isClickBtn stays set after a tap, so it is the disabled hit area that has to keep a second
    // tap from asking for the load again.
    HitArea::SetEnabled(*button, false);
    App::MgrTool().TweenShake(button, 0);
    App::MgrLevel().Load("choice", 0.5f, LoadType::LoadingCacheStreamFadeAsync);
}

void TitleSwimLoop::on_physics_step() {
    // With no skeleton the name is empty, which matches no stroke: the hero then keeps its depth
    // and heads for speed 3.
    std::string name = skelet ? skelet->current_animation(0) : std::string();
    float y = transform().position().y;
    if (name == kSwimUp)
        speedY = y > kTopY ? 0 : 0.5f;
    else if (name == kSwimDown)
        speedY = y < kBottomY ? 0 : -0.5f;
    else
        speedY = 0;
    // The two youyong_manyou strokes are the slow ones. At 0.02 a step, the change between 3 and 2
    // is spread over 50 physics steps.
    targetSpeed = name == "youyong_manyou" || name == "youyong_manyou2" ? 2.0f : 3.0f;
    swimSpeed = approach(swimSpeed, targetSpeed, kSpeedStep);
    float dt = engine::Time::fixed_delta();
    transform().translate_local({swimSpeed * dt, speedY * dt});
}

void TitleSwimLoop::on_late_frame() {
    FollowWithCamera();
}

void TitleSwimLoop::FollowWithCamera() {
    // The hero swims on for ever, so the camera keeps to its side (x only: no bobbing).
    engine::GameObject* camera = cam.get();
    engine::GameObject* anchor = game_object().child(1);
    if (!camera || !anchor) return;
    camera->transform().set_position({anchor->transform().position().x, 0, kCameraZ});
}

void TitleSwimLoop::RandomSkelet() {
    float y = transform().position().y;
    // Only strokes that keep the hero in its band are drawn from; with none, it keeps its own.
    std::vector<std::string> allowed;
    for (const std::string& n : swimName) {
        if (n == kSwimUp && y > kTopY) continue;
        // This limit lies above the one that stops the sinking: at -5.2 a down stroke already
        // playing still sinks towards -5.5, but a new one is not picked.
        if (n == kSwimDown && y < kPickBottomY) continue;
        allowed.push_back(n);
    }
    if (!allowed.empty()) {
        randName = engine::Random::global().pick(allowed);
        if (auto* s = skelet.get()) s->add_animation(0, randName, true);
    }
    // Runs even when no stroke was allowed, so the particles keep their rhythm.
    PlayNextParticles();
}

// Alternates between two systems, `par` first. The flag flips even when one of them is missing, so
// the other keeps to every second call.
void TitleSwimLoop::PlayNextParticles() {
    engine::ParticleSystem* next = isPlayPar ? par1.get() : par.get();
    if (next) next->play();
    isPlayPar = !isPlayPar;
}

ENGINE_COMPONENT(TitleSwimLoop) {
    t.field("skelet", &TitleSwimLoop::skelet);
    t.field("swimSpeed", &TitleSwimLoop::swimSpeed);
    t.field("swimName", &TitleSwimLoop::swimName);
    t.field("iniPosX", &TitleSwimLoop::iniPosX);
    t.field("cam", &TitleSwimLoop::cam);
    t.field("btn", &TitleSwimLoop::btn);
    t.field("language", &TitleSwimLoop::language);
    t.field("isClickBtn", &TitleSwimLoop::isClickBtn);
    t.field("clikTime", &TitleSwimLoop::clikTime);
    t.field("speedY", &TitleSwimLoop::speedY);
    t.field("par", &TitleSwimLoop::par);
    t.field("par1", &TitleSwimLoop::par1);
    t.field("deleteBoxCollider", &TitleSwimLoop::deleteBoxCollider);
    t.field("bgScrene", &TitleSwimLoop::bgScrene);
    t.field("targetSpeed", &TitleSwimLoop::targetSpeed);
    t.field("randName", &TitleSwimLoop::randName);
    t.field("isPlayPar", &TitleSwimLoop::isPlayPar);
    t.method("RandomSkelet", &TitleSwimLoop::RandomSkelet);
}

}  // namespace dinosea
