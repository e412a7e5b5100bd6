#pragma once

#include <functional>

#include "characters/SteeredCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace dinosea {

// What every close-up mini-game of the story levels does the same way, behind its white fade:
// on the way in the music swap, the creature out of the child's hands (and out of sight where
// the close-up shows another picture), the camera at the close-up, the back button in the
// top-left corner and the level's UI root hidden; on the way out the reverse, and the creature
// handed back to the child's finger. Each level's station keeps its own game steps around
// these.
namespace close_up {

// The level objects a close-up uses; any may be null.
struct Stage {
    engine::GameObject* backButton = nullptr;
    engine::GameObject* uiRoot = nullptr;
    engine::GameObject* camera = nullptr;
};

struct Entry {
    // The music swap, unless the level makes it earlier, at its fade out.
    bool swapMusic = true;
    SteeredCharacter::Control control = SteeredCharacter::Control::camera;
    bool hideCreature = false;
    // The camera object goes to (cameraAt, cameraZ) unless it stays where it is.
    bool moveCamera = true;
    engine::Vec2 cameraAt;
    float cameraZ = -5;
};

struct Exit {
    // The music back, unless the level makes it earlier, at its fade out.
    bool swapMusic = true;
    // The camera object goes back to (cameraAt, cameraZ) unless it stays where it is.
    bool moveCamera = true;
    engine::Vec2 cameraAt;
    float cameraZ = -10;
    // The jingle "start_game" is left to finish (the penguin's close-up).
    bool keepJingle = false;
};

// "bgm2" stops; "bgm_game" loops after the jingle "start_game".
void EnterMusic();
// "bgm_game" (and, unless kept, "start_game") stop; "bgm2" loops again.
void LeaveMusic(bool keepJingle = false);
// Shows the back button with its zone on, at the screen point (0.08 w, 0.9 h) at the depth of
// the camera's plane z = 0.
void ShowBackButton(engine::GameObject& button);
// Switches the back button's zone on or off.
void BackButtonZone(engine::GameObject& button, bool on);
// Where the level camera of `camera` is looking: its follow target's position, else its own.
engine::Vec2 CameraTarget(engine::GameObject* camera);

// The shared entry steps: music, creature, camera, back button, UI root.
void Open(const Stage& stage, SteeredCharacter* creature, const Entry& entry);
// The shared exit steps: back button off and hidden, UI root shown, a hidden creature shown
// again, camera back, music back. The creature stays with the level script until HandBack.
void Close(const Stage& stage, SteeredCharacter* creature, const Exit& exit);
// Gives the creature back to the child's finger `delay` s later (at once for 0), after
// `before` has run on it; nothing if it is gone by then.
void HandBack(SteeredCharacter& creature, float delay, const engine::Object* owner,
              std::function<void(SteeredCharacter&)> before = {});

}  // namespace close_up
}  // namespace dinosea
