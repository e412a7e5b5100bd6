#pragma once

#include "engine/core/Component.h"

namespace engine {

// A component that the animation clock moves on game time once per frame, while it is enabled
// on an active object.
class AnimatedComponent : public Component {
  public:
    void on_create() override;
    // `dt`: seconds of game time this frame (0 while the time scale is 0).
    virtual void advance(float dt) = 0;
};

}  // namespace engine
