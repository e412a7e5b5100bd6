/*
 * Open and Close bracket a close-up: each skips the null objects of its Stage and moves the music,
 * creature, camera, back button and UI root between the two states. Close shows the creature but
 * leaves its control alone; HandBack gives that back, at once or by a delayed call. Nothing is
 * remembered between calls, so the caller supplies the camera place for both directions.
 */
#include "levels/common/CloseUpFrame.h"

#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/behaviours/CameraFollowTarget.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/LevelMath.h"

namespace dinosea::close_up {

void EnterMusic() {
    auto& audio = App::MgrAudio();
    if (audio.IsPlaying("bgm2")) audio.Stop("bgm2");
    audio.Play("bgm_game", true, 1, 1);
    audio.Play("start_game", false, 1, 1);
}

void LeaveMusic(bool keepJingle) {
    auto& audio = App::MgrAudio();
    if (audio.IsPlaying("bgm_game")) audio.Stop("bgm_game");
    if (!keepJingle && audio.IsPlaying("start_game")) audio.Stop("start_game");
    audio.Play("bgm2", true, 1, 1);
}

void BackButtonZone(engine::GameObject& button, bool on) {
    for (auto* zone : button.get_components<engine::Collider>()) zone->set_enabled(on);
}

void ShowBackButton(engine::GameObject& button) {
    button.set_active(true);
    // Close switches the colliders off as well as hiding the button, so activating the object
    // alone would leave them disabled.
    BackButtonZone(button, true);
    engine::Vec3 at = level_math::ScreenFractionToWorld(0.08f, 0.9f);
    // Only x and y come from the screen point, (80, 450) on a 1000 by 500 screen; the button keeps
    // its own z.
    button.transform().set_position({at.x, at.y, button.transform().position().z});
}

engine::Vec2 CameraTarget(engine::GameObject* camera) {
    if (!camera) return {};
    auto* follow = camera->get_component<CameraFollowTarget>();
    // A camera without a follow component and one whose target is empty both fall back to the
    // camera's own position.
    engine::GameObject* target = follow ? follow->camerTarget.get() : nullptr;
    engine::Vec3 p = (target ? target : camera)->transform().position();
    return {p.x, p.y};
}

namespace {
void PlaceCamera(engine::GameObject* camera, bool move, engine::Vec2 at, float z) {
    if (camera && move) camera->transform().set_position({at.x, at.y, z});
}
}  // namespace

void Open(const Stage& stage, SteeredCharacter* creature, const Entry& entry) {
    if (entry.swapMusic) EnterMusic();
    if (creature) {
        creature->set_control(entry.control);
        if (entry.hideCreature) creature->game_object().set_active(false);
    }
    PlaceCamera(stage.camera, entry.moveCamera, entry.cameraAt, entry.cameraZ);
    if (stage.backButton) ShowBackButton(*stage.backButton);
    if (stage.uiRoot) stage.uiRoot->set_active(false);
}

void Close(const Stage& stage, SteeredCharacter* creature, const Exit& exit) {
    if (stage.backButton) {
        BackButtonZone(*stage.backButton, false);
        stage.backButton->set_active(false);
    }
    if (stage.uiRoot) stage.uiRoot->set_active(true);
    // Runs whether or not Open hid the creature, as Exit does not carry that choice.
    if (creature) creature->game_object().set_active(true);
    PlaceCamera(stage.camera, exit.moveCamera, exit.cameraAt, exit.cameraZ);
    if (exit.swapMusic) LeaveMusic(exit.keepJingle);
}

void HandBack(SteeredCharacter& creature, float delay, const engine::Object* owner,
              std::function<void(SteeredCharacter&)> before) {
    // The creature may be destroyed during the delay, so the callback holds a Ref and checks it
    // instead of keeping a bare reference.
    engine::Ref<SteeredCharacter> ref(&creature);
    auto give = [ref, before = std::move(before)] {
        SteeredCharacter* back = ref.get();
        if (!back) return;
        if (before) before(*back);
        back->set_control(SteeredCharacter::Control::player);
    };
    if (delay <= 0)
        give();
    else
        App::MgrTool().YieldMethod(delay, std::move(give), owner);
}

}  // namespace dinosea::close_up
