#pragma once

#include "framework/behaviours/BackKeyHandler.h"

namespace dinosea {

// What the back key does in a scene.
enum class BackType { Defult = 0, Quit = 1, Title = 2, EXP = 3 };

// The device's back key in one scene: quit, go to the title, or ask first.
class QuitApp : public BackKeyHandler {
  public:
    using BackType = dinosea::BackType;

    BackType _BackType = BackType::Title;

  protected:
    void OnBackHeld() override;
};

}  // namespace dinosea
