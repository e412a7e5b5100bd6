#pragma once

#include "engine/core/GameObject.h"

namespace dinosea {

// Turns an object's touch area on or off: its tap listener (for widgets) and its colliders, so
// a touch passes through it while it is off and the object keeps being drawn.
class HitArea {
  public:
    static void SetEnabled(engine::GameObject& object, bool enabled);
    static bool IsEnabled(const engine::GameObject& object);
};

}  // namespace dinosea
