#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A pupil that follows the watched object within a small box. The shark's eye sets up its own
// box around its rest place when enabled; the crocodile's eye glances to a corner now and then.
class EyeLookPlayer : public engine::Component {
  public:
    engine::Ref<engine::GameObject> seaTurtle;
    engine::Vec3 climpX;
    engine::Vec3 climpY;
    bool isSharkEye = false;
    bool isCrocod = false;
    float positionX = 0;
    float positionY = 0;
    engine::Vec3 initPos{-5.27f, 4.06f, 0};

    void on_enable() override;
    void on_start() override;
    void on_physics_step() override;

    void EyeMove();
};

}  // namespace dinosea
