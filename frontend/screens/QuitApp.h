#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// What the back key does in a scene.
enum class BackType { Defult = 0, Quit = 1, Title = 2, EXP = 3 };

// The device's back key in one scene: quit, go to the title, or ask first.
class QuitApp : public engine::Component {
  public:
    using BackType = dinosea::BackType;

    BackType _BackType = BackType::Title;

    void on_frame() override;

  private:
    void Back();
};

}  // namespace dinosea
