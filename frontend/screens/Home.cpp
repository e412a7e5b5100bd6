/*
 * Runs a two-tap button with a locked and an unlocked look. OnClick on a locked button calls
 * SetLock to swap the looks and starts IE_Relock; on an unlocked one it goes to Confirm, which
 * starts the level change. m_Lock decides which look is current and what a tap means, m_PressLock
 * holds back presses and taps, and confirmed_ shuts the button once a change is under way.
 */
#include "frontend/screens/Home.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/Detection.h"
#include "framework/behaviours/TapLock.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {

constexpr float kLookTime = 0.3f;
constexpr float kPressTime = 0.2f;

void ShowLook(engine::GameObject* look, bool shown) {
    if (!look) return;
    float to = shown ? 1.0f : 0.0f;
    engine::ScaleTween::begin(*look, kLookTime, {to, to, to});
    engine::AlphaTween::begin(*look, kLookTime, to);
}

}  // namespace

// SetLock(false) tweens the unlocked look to scale and alpha 1 and the locked one to 0;
// SetLock(true) does the reverse. The hidden look is not deactivated, so the next swap needs only
// tweens. Just the unlocked look is activated here, so the locked one has to be active in the
// scene already.
void Home::SetLock(bool value) {
    m_Lock = value;
    engine::GameObject* shown = (value ? _LockSprite : _UnlockSprite).get();
    engine::GameObject* hidden = (value ? _UnlockSprite : _LockSprite).get();
    if (!value && shown) shown->set_active(true);
    ShowLook(shown, true);
    ShowLook(hidden, false);
    App::MgrTool().TweenShake(shown, kLookTime);
}

void Home::on_start() {
    // Starts at zero size so that the first unlock grows it from nothing.
    if (engine::GameObject* unlock = _UnlockSprite.get())
        unlock->transform().set_local_scale({0, 0, 0});
    Detection::DetectionDeviceModel(&game_object(), Detection::DeviceType::Home);
    auto& listener = engine::TapListener::get(game_object());
    listener.on_press.add(this, [this](engine::GameObject&, bool down) { OnPress(down); });
    listener.on_click.add(this, [this](engine::GameObject&) { OnClick(); });
}

engine::GameObject* Home::CurrentLook() const {
    return (m_Lock ? _LockSprite : _UnlockSprite).get();
}

void Home::OnPress(bool down) {
    if (m_PressLock) return;
    if (engine::GameObject* look = CurrentLook()) {
        float to = down ? 1.2f : 1.0f;
        engine::ScaleTween::begin(*look, kPressTime, {to, to, to});
    }
}

void Home::OnClick() {
    // After the confirming tap the scene is on its way out: no second confirm sound or event.
    if (confirmed_ || !tap_lock::Take(*this, m_PressLock, kPressLockTime)) return;
    if (m_Lock) {
        SetLock(false);
        App::MgrAudio().Play("button_press", false, 1, 1);
        // Confirm does not stop this routine. A confirming tap 1.5 s after the unlock still sees
        // the locked look return at 2 s if the scene is there that long; confirmed_ keeps further
        // taps out meanwhile.
        start_routine(IE_Relock());
        return;
    }
    Confirm();
}

// The load waits 0.5 s, or 2 s when the event has handlers, which leaves them time to play out. If
// Load refuses, confirmed_ is cleared again; otherwise the button would stay dead in a scene that
// never changes.
void Home::Confirm() {
    confirmed_ = true;
    App::MgrAudio().Play("button_confirm", false, 1, 1);
    float delay = 0.5f;
    if (_event.GetPersistentEventCount() > 0) {
        _event.Invoke();
        delay = 2.0f;
    }
    if (!App::MgrLevel().Load(_NextLevel, delay, LoadType::LoadingCacheStreamFadeAsync))
        confirmed_ = false;
    if (engine::GameObject* unlock = _UnlockSprite.get())
        engine::ScaleTween::begin(*unlock, kPressTime, {1, 1, 1});
}

engine::Routine Home::IE_Relock() {
    co_await engine::wait_seconds(kUnlockedTime);
    SetLock(true);
}

ENGINE_COMPONENT(Home) {
    t.field("_LockSprite", &Home::_LockSprite);
    t.field("_UnlockSprite", &Home::_UnlockSprite);
    t.field("_NextLevel", &Home::_NextLevel);
    t.field("m_Lock", &Home::m_Lock);
    t.field("m_PressLock", &Home::m_PressLock);
    t.field("_event", &Home::_event);
}

}  // namespace dinosea
