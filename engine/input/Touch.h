#pragma once

#include "engine/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// One finger as it stands this frame. Screen positions are in pixels, origin at the bottom left,
// y up.
struct Touch {
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;
    Vec2 delta;  // movement since the previous frame
};

}  // namespace engine
