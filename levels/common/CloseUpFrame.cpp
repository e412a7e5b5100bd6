/*
 * Swaps the level's music for the close-up's and back, and places and arms the back button; the
 * two music calls form a pair, each stopping what the other started.
 */
#include "levels/common/CloseUpFrame.h"

#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "levels/common/LevelMath.h"

namespace dinosea::close_up {

void EnterMusic() {
    auto& audio = App::MgrAudio();
    if (audio.IsPlaying("bgm2")) audio.Stop("bgm2");
    audio.Play("bgm_game", true, 1, 1);
    audio.Play("start_game", false, 1, 1);
}

void LeaveMusic() {
    auto& audio = App::MgrAudio();
    for (const char* clip : {"bgm_game", "start_game"})
        if (audio.IsPlaying(clip)) audio.Stop(clip);
    audio.Play("bgm2", true, 1, 1);
}

void BackButtonZone(engine::GameObject& button, bool on) {
    for (auto* zone : button.get_components<engine::Collider>()) zone->set_enabled(on);
}

void ShowBackButton(engine::GameObject& button) {
    button.set_active(true);
    BackButtonZone(button, true);
    // On a screen of 1000 by 500 the fractions give the point (80, 450); the button keeps its own
    // z.
    engine::Vec3 at = level_math::ScreenFractionToWorld(0.08f, 0.9f);
    button.transform().set_position({at.x, at.y, button.transform().position().z});
}

}  // namespace dinosea::close_up
