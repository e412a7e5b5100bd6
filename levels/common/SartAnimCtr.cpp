/*
 * Plays the intro's audio, runs one of two timed routines picked by `screneIndex`, and asks for
 * the next scene through LoadTurn. `isFingerDown` is the latch they share: it is true by default,
 * so early taps do nothing, on_start clears it after kTapArmDelay, and LoadTurn sets it again.
 * Whichever comes first, a tap or the end of the routine, makes the request and the other stands
 * back. An index outside 1 to 5 starts no routine, which leaves the tap as the way on.
 */
#include "levels/common/SartAnimCtr.h"

#include "characters/SteeredCharacter.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/GestureService.h"
#include "engine/ui/PositionTween.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {
constexpr float kTapArmDelay = 0.5f;
constexpr float kSwimInTime = 4;
}  // namespace

void SartAnimCtr::on_start() {
    App::MgrAudio().Play(audioName, true, 1, 1);
    App::MgrTool().YieldMethod(
        kTapArmDelay, [this] { isFingerDown = false; }, this);
    engine::Engine::current().service<engine::GestureService>().on_finger_down(
        *this, [this](int finger, engine::Vec2) {
            // A tap on a button (the home button) is for the button, not a skip of the intro.
            if (!isFingerDown && !SteeredCharacter::touch_blocked(finger)) LoadTurn();
        });
    if (screneIndex >= 1 && screneIndex <= 4)
        start_routine(SharkGrasp());
    else if (screneIndex == 5)
        start_routine(CrocoGrasp());
}

void SartAnimCtr::LoadTurn() {
    // Set before the request, so that neither another tap nor the routine's closing check asks a
    // second time while the load is under way.
    isFingerDown = true;
    // A refused change (another one still running) must not leave the intro stuck: taps work
    // again and the next one asks anew.
    if (!App::MgrLevel().Load(nextScreneName, 0, LoadType::LoadingStreamFadeAsync))
        isFingerDown = false;
}

engine::Routine SartAnimCtr::SharkGrasp() {
    co_await engine::wait_seconds(0.1f);
    // Nothing waits for this four-second swim. The catcher strikes graspTime after its start, so
    // with the default 3 the player still has about a second to go.
    if (auto* player = playerSkelet.get())
        engine::PositionTween::begin(player->game_object(), kSwimInTime, {targetPos, 0}, true);
    co_await engine::wait_seconds(graspTime);
    if (auto* grasp = graspSkelet.get()) {
        grasp->set_animation(0, "zhua", false);
        // Queued behind the single grab on the same track, so the holding clip loops once the grab
        // has finished.
        grasp->add_animation(0, "zhua_chixu", true);
    }
    co_await engine::wait_seconds(struggleTime);
    if (auto* player = playerSkelet.get()) player->set_animation(0, playerGraspName, true);
    if (auto* grasp = graspSkelet.get()) grasp->time_scale = 1;
    co_await engine::wait_seconds(2);
    if (!isFingerDown) LoadTurn();
}

// Starts the walk and returns at once; the caller must wait the returned seconds before the next
// leg. The distance doubles as the duration, so 2.5 units take 2.5 s. Without a player it returns
// 0 and the routine simply goes on.
float SartAnimCtr::WalkTo(engine::Vec2 end) {
    auto* player = playerSkelet.get();
    if (!player) return 0;
    player->set_animation(0, "xingzou", true);
    engine::Vec3 from = player->transform().position();
    float seconds = engine::Vec2::distance(from.xy(), end);
    engine::PositionTween::begin(player->game_object(), seconds, {end, from.z}, true);
    return seconds;
}

engine::Routine SartAnimCtr::CrocoGrasp() {
    co_await engine::wait_seconds(0.1f);
    // With downPos.x at 4 the player stops at 3 and at 3.5, then walks the last half unit to 4
    // after the loop.
    const engine::Vec2 legs[] = {{downPos.x - 1, downPos.y}, {downPos.x - 0.5f, downPos.y}};
    for (engine::Vec2 leg : legs) {
        co_await engine::wait_seconds(WalkTo(leg));
        // Replaces the looping walk, which would otherwise go on while the player stands still.
        if (auto* player = playerSkelet.get()) player->set_animation(0, "idle_ludi", true);
        co_await engine::wait_seconds(1.3f);
    }
    co_await engine::wait_seconds(WalkTo(downPos));
    if (auto* grasp = graspSkelet.get()) grasp->set_animation(0, "chufa", false);
    // Gives the catcher's one-shot clip a moment to show before both skeletons change to their
    // looping clips together.
    co_await engine::wait_seconds(0.3f);
    if (auto* grasp = graspSkelet.get()) grasp->set_animation(0, "zhengzha", true);
    if (auto* player = playerSkelet.get()) player->set_animation(0, "ludi_zhengzha", true);
    co_await engine::wait_seconds(3);
    if (!isFingerDown) LoadTurn();
}

ENGINE_COMPONENT(SartAnimCtr) {
    t.field("nextScreneName", &SartAnimCtr::nextScreneName);
    t.field("isFingerDown", &SartAnimCtr::isFingerDown);
    t.field("graspSkelet", &SartAnimCtr::graspSkelet);
    t.field("playerSkelet", &SartAnimCtr::playerSkelet);
    t.field("downPos", &SartAnimCtr::downPos);
    t.field("targetPos", &SartAnimCtr::targetPos);
    t.field("screneIndex", &SartAnimCtr::screneIndex);
    t.field("graspTime", &SartAnimCtr::graspTime);
    t.field("struggleTime", &SartAnimCtr::struggleTime);
    t.field("playerGraspName", &SartAnimCtr::playerGraspName);
    t.field("audioName", &SartAnimCtr::audioName);
}

}  // namespace dinosea
