#pragma once

#include "engine/core/GameObject.h"

namespace dinosea {

// What every close-up mini-game of the story levels does the same way: the music swap on the
// way in and out, and the back button's place in the top-left corner.
namespace close_up {

// "bgm2" stops; "bgm_game" loops after the jingle "start_game".
void EnterMusic();
// "bgm_game" and "start_game" stop; "bgm2" loops again.
void LeaveMusic();
// Shows the back button with its zone on, at the screen point (0.08 w, 0.9 h) at the depth of
// the camera's plane z = 0.
void ShowBackButton(engine::GameObject& button);
// Switches the back button's zone on or off.
void BackButtonZone(engine::GameObject& button, bool on);

}  // namespace close_up
}  // namespace dinosea
