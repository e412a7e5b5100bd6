/*
 * Runs one map entry from idling to the scene change. A tap sets isClick, stops the idle timer and
 * switches off the other entries before the cheer starts, so one choice is handled at a time. The
 * entry then checks that its scene exists, schedules the music stop and asks the level manager for
 * the change. If the scene is missing or the change is refused, Unlock undoes the locking and the
 * map can be used again.
 */
#include "frontend/screens/ChoiceScene.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrTool.h"
#include "frontend/screens/HitArea.h"

namespace dinosea {

void ChoiceScene::on_start() {
    engine::TapListener::get(game_object()).on_click.add(this, [this](engine::GameObject&) {
        OnClick();
    });
    if (isSandBox) {
        // Started through DontDestroyPlay, so leaving the map does not end it; StopTitleMusic has
        // to.
        if (auto* music = App::MgrAudio().DontDestroyPlay("bgm", true, 1, 1))
            music->set_volume(0.5f);
    } else {
        // First after 2 s, then every 4 s.
        invoke_repeating("IdleAnim", 2, 4);
    }
}

void ChoiceScene::IdleAnim() {
    engine::SkeletonAnimation* skeleton = playSkelet.get();
    // The first name doubles as the resting loop, so an empty list leaves nothing to play.
    if (isClick || !skeleton || idleLongName.empty()) return;
    skeleton->add_animation(0, engine::Random::global().pick(idleLongName), false);
    // Queued behind the random one-shot, so the creature settles back into its resting loop and
    // does not freeze on a last frame.
    skeleton->add_animation(0, idleLongName[0], true);
}

void ChoiceScene::OnClick() {
    // The entry's own touch area stays on, so a second tap on it must not cheer again.
    if (isClick) return;
    engine::Log::info("ChoiceScene: " + game_object().name());
    App::MgrAudio().Play("choose_button", false, 1, 1);
    // Set before the others are switched off; from here each way out without a scene change must
    // go through Unlock, or the map stays dead.
    isClick = true;
    cancel_invoke("IdleAnim");
    SetOthersTouchable(false);
    App::MgrTool().TweenShake(clickShakeObj.get(), 0);
    if (!isSandBox) {
        App::MgrData().PlayAdudio(clickSmileName, false, kSmileDelay, 1);
        if (auto* skeleton = playSkelet.get()) skeleton->set_animation(0, happyName, false);
    }

    // Tested after the shake and cheer, so the creature still answers the tap when its scene is
    // missing.
    if (!engine::Engine::current().scenes().exists(sceneName)) {
        engine::Log::error("ChoiceScene: the entry \"" + game_object().name() +
                           "\" leads to the scene \"" + sceneName +
                           "\", which is missing; the map stays open");
        Unlock();
        return;
    }
    // The sandbox's change releases every pending delayed call 0.3 s after its load delay, so
    // its music stop must come no later than the load itself or the music plays on inside.
    float stopAt = isSandBox ? std::min(happyTime, kSandBoxLoadDelay) : happyTime;
    // With a happyTime of 2, the sandbox's entry stops the music at 0.8 s and any other entry at 2
    // s.
    App::MgrTool().YieldMethod(
        stopAt, [] { ChoiceScene::StopTitleMusic(); }, this);
    // The sandbox ignores happyTime for the load and uses its fixed delay; the other entries wait
    // until the cheer has had its time.
    bool accepted = isSandBox ? App::MgrLevel().Load(sceneName, kSandBoxLoadDelay,
                                                     LoadType::LoadingCacheStreamFadeInAsync)
                              : App::MgrLevel().Load(sceneName, happyTime,
                                                     LoadType::LoadingCacheStreamFadeAsync);
    if (!accepted) {
        engine::Log::warning("ChoiceScene: another scene change is under way; \"" + sceneName +
                             "\" was not loaded");
        Unlock();
    }
}

void ChoiceScene::StopTitleMusic() {
    auto& audio = App::MgrAudio();
    // The music may not be running, for instance when it was stopped earlier, so it is looked up
    // first.
    if (audio.IsPlaying("bgm")) audio.DestroyAudio("bgm", 0, true);
}

void ChoiceScene::SetOthersTouchable(bool touchable) {
    // The list comes from the scene and may hold empty references, which are skipped.
    for (auto& other : othercolls)
        if (engine::GameObject* entry = other.get()) HitArea::SetEnabled(*entry, touchable);
}

void ChoiceScene::Unlock() {
    isClick = false;
    SetOthersTouchable(true);
    // OnClick cancelled the idle timer, so it must be started again. The sandbox's entry never had
    // one.
    if (!isSandBox) invoke_repeating("IdleAnim", 2, 4);
}

ENGINE_COMPONENT(ChoiceScene) {
    t.field("playSkelet", &ChoiceScene::playSkelet);
    t.field("happyName", &ChoiceScene::happyName);
    t.field("othercolls", &ChoiceScene::othercolls);
    t.field("happyTime", &ChoiceScene::happyTime);
    t.field("sceneName", &ChoiceScene::sceneName);
    t.field("isSandBox", &ChoiceScene::isSandBox);
    t.field("idleLongName", &ChoiceScene::idleLongName);
    t.field("isClick", &ChoiceScene::isClick);
    t.field("clickShakeObj", &ChoiceScene::clickShakeObj);
    t.field("clickSmileName", &ChoiceScene::clickSmileName);
    // The idle timer is started and cancelled by this name, so the string must match the one used
    // in those calls.
    t.method("IdleAnim", &ChoiceScene::IdleAnim);
}

}  // namespace dinosea
