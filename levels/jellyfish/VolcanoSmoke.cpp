/*
 * Gives the vent two jobs on one set of colliders. As a trigger it fades the hum, runs the smoke
 * and changes the jellyfish's top speed; as a tap target it starts EnterMult, which swaps the
 * level for the close-up behind a fade. QuitMult undoes that swap and arms the colliders again.
 * isAudioPlayer carries the player's presence in the smoke from the trigger methods to QuitMult,
 * which uses it to decide whether the hum comes back.
 */
#include "levels/jellyfish/VolcanoSmoke.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/CameraFollowTarget.h"
#include "framework/behaviours/FadeScene.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/CloseUpFrame.h"
#include "levels/jellyfish/Jellyfish.h"

namespace dinosea {

namespace {
constexpr const char* kSmokeHum = "2_misbig1_loop";
constexpr float kSlowInSmoke = 4;
constexpr float kFreeSpeed = 8;
constexpr float kLevelZ = -10;
}  // namespace

void VolcanoSmoke::on_start() {
    engine::TapListener::get(game_object()).on_click.add(this, [this](engine::GameObject&) {
        // The colliders go off before the routine starts and stay off through the whole close-up;
        // QuitMult turns them on again as one of its last steps.
        VentZone(false);
        start_routine(EnterMult());
    });
    if (auto* back = backBtn.get())
        engine::TapListener::get(*back).on_click.add(this, [this](engine::GameObject&) {
            App::MgrAudio().Play("common_button", false, 1, 1);
            start_routine(QuitMult());
        });
}

void VolcanoSmoke::VentZone(bool on) {
    for (auto* c : game_object().get_components<engine::Collider>()) c->set_enabled(on);
}

void VolcanoSmoke::Smoke(bool on) {
    for (auto& p : smokePar)
        if (auto* smoke = p.get()) on ? smoke->play() : smoke->stop();
}

void VolcanoSmoke::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    // EnterMult stops the hum outright, so this flag is how QuitMult knows that the player was in
    // the smoke and the hum has to return.
    isAudioPlayer = true;
    App::MgrData().AudioFadeInOrOut(kSmokeHum, 0, 1, 1.5f);
    Smoke(true);
    if (!isEnter)
        if (auto* jelly = acalephState.get()) jelly->maxSpeed = kSlowInSmoke;
}

void VolcanoSmoke::on_trigger_exit(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    isAudioPlayer = false;
    App::MgrData().AudioFadeInOrOut(kSmokeHum, 1, 0, 1.5f);
    // Sets a fixed 8 and not the value from before the visit, so any other maxSpeed the jellyfish
    // had on entering is lost here.
    if (auto* jelly = acalephState.get()) jelly->maxSpeed = kFreeSpeed;
    Smoke(false);
}

// The swap waits for the fade: the fade-out starts 0.5 s after the tap, the scene changes at 1 s
// and the fade-in starts at 1.2 s.
engine::Routine VolcanoSmoke::EnterMult() {
    auto& audio = App::MgrAudio();
    if (audio.IsPlaying(kSmokeHum)) audio.Stop(kSmokeHum);
    audio.Play("common_click", false, 1, 1);
    App::MgrData().num = 0;
    isEnter = true;
    isEnd = false;
    App::MgrTool().TweenPress(&game_object(), 0.2f, 1.2f);
    if (auto* jelly = acalephState.get()) {
        jelly->_AcaleAnim(jellyfish::Anim::idle);
        jelly->_AcaleCtr(jellyfish::Ctr::systemCtr);
    }
    co_await engine::wait_seconds(0.5f);

    FadeScene::FadeOut();
    close_up::EnterMusic();
    co_await engine::wait_seconds(0.5f);

    AcalephSwimming* jelly = acalephState.get();
    if (jelly) jelly->transform().set_rotation(90);
    close_up::Entry entry;
    // EnterMusic has already run at the start of the fade, so Open is told to leave the music
    // alone. QuitMult does the same with LeaveMusic and Close.
    entry.swapMusic = false;
    entry.control = SteeredCharacter::Control::system;
    entry.hideCreature = true;
    entry.cameraAt = CloseUpView();
    entry.cameraZ = kLevelZ;
    close_up::Open(stage(), jelly, entry);
    if (auto* bg = bgObj.get()) bg->set_active(true);
    if (auto* h = hole.get()) h->set_active(false);
    if (auto* s = birthSkelet.get()) s->set_animation(0, "a_qiu_idle", true);
    co_await engine::wait_seconds(0.2f);
    FadeScene::FadeIn();
}

// The camera's target kept inside the camera's bounds, so the camera does not drift on after
// the close-up has opened (its pieces' drag box is taken from the view at that moment).
engine::Vec2 VolcanoSmoke::CloseUpView() {
    engine::Vec2 at = close_up::CameraTarget(camera());
    if (CameraFollowTarget* c = cam.get()) {
        // A horizontal range of 0 to 0 counts as not set and leaves x alone, while y is clamped in
        // every case. With climpX of -20 to 35, a target at x = 41 gives 35.
        if (c->climpX.x != 0 || c->climpX.y != 0)
            at.x = engine::clamp(at.x, c->climpX.x, c->climpX.y);
        at.y = engine::clamp(at.y, c->climpY.x, c->climpY.y);
    }
    return at;
}

engine::GameObject* VolcanoSmoke::camera() {
    CameraFollowTarget* c = cam.get();
    return c ? &c->game_object() : nullptr;
}

close_up::Stage VolcanoSmoke::stage() {
    return {backBtn.get(), uiRoot.get(), camera()};
}

engine::Routine VolcanoSmoke::QuitMult() {
    // isExist stays true until the close-up is fully left, so a second request during the fades
    // ends here and cannot close the stage twice.
    if (isExist) co_return;
    isExist = true;
    if (auto* back = backBtn.get()) close_up::BackButtonZone(*back, false);
    // isEnd adds a second before the fade; EnterMult clears it, so each visit starts without that
    // pause.
    if (isEnd) co_await engine::wait_seconds(1);

    if (isAudioPlayer) App::MgrData().AudioFadeInOrOut(kSmokeHum, 0, 1, 1);
    App::MgrData().num = 0;
    FadeScene::FadeOut();
    close_up::LeaveMusic();
    co_await engine::wait_seconds(0.5f);

    if (auto* bg = bgObj.get()) bg->set_active(false);
    close_up::Exit exit;
    exit.swapMusic = false;
    exit.moveCamera = false;
    close_up::Close(stage(), acalephState.get(), exit);
    co_await engine::wait_seconds(0.2f);

    FadeScene::FadeIn();
    co_await engine::wait_seconds(0.5f);

    if (auto* jelly = acalephState.get()) jelly->_AcaleAnim(jellyfish::Anim::happy);
    co_await engine::wait_seconds(1.6f);

    isExist = false;
    VentZone(true);
    if (AcalephSwimming* jelly = acalephState.get())
        close_up::HandBack(*jelly, 0, this, [](SteeredCharacter& j) {
            static_cast<AcalephSwimming&>(j)._AcaleAnim(jellyfish::Anim::idle);
        });
}

ENGINE_COMPONENT(VolcanoSmoke) {
    using T = VolcanoSmoke;
    t.field("birthSkelet", &T::birthSkelet);
    t.field("acalephState", &T::acalephState);
    t.field("smokePar", &T::smokePar);
    t.field("cam", &T::cam);
    t.field("bgObj", &T::bgObj);
    t.field("backBtn", &T::backBtn);
    t.field("uiRoot", &T::uiRoot);
    t.field("hole", &T::hole);
    t.field("isEnter", &T::isEnter);
    t.field("isExist", &T::isExist);
    t.field("isAudioPlayer", &T::isAudioPlayer);
    t.field("isEnd", &T::isEnd);
}

}  // namespace dinosea
