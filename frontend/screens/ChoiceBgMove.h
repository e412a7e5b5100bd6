#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// A background strip of the map that scrolls sideways and jumps back to `rightX` once it has
// passed `climpX`, so a few strips make an endless band.
class ChoiceBgMove : public engine::Component {
  public:
    float moveSpeed = -1;  // world units per second along the strip's own x
    float climpX = 0;
    float rightX = 0;

    void on_physics_step() override;
};

}  // namespace dinosea
