#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

// An eye in the rocks that follows the jellyfish, kept inside its socket.
class EyeClimp : public engine::Component {
  public:
    engine::Vec2 climpX;
    engine::Vec2 climpY;
    engine::Ref<engine::GameObject> acalephState;
    bool isPos = false;  // quiet; clear: every step logs where the eye is

    void on_physics_step() override;
};

}  // namespace dinosea
