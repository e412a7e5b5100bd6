#pragma once

#include "engine/core/Math.h"

namespace dinosea {

// The first finger, seen from the tank: how many fingers touch the screen and where the first
// one is in world units on the items' plane (z = 0), through the main camera as it is now.
struct SandFinger {
    static int Count();
    static bool Down();
    // The first finger's screen position in pixels (origin bottom left), or (0, 0).
    static engine::Vec2 ScreenPos();
    static engine::Vec2 WorldPos();
    static engine::Vec2 ScreenToWorld(engine::Vec2 pixels);
};

}  // namespace dinosea
