#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace dinosea {

// Small pieces of arithmetic that the level scripts share.
namespace level_math {

// The z angle `factor` of the way from `current` to `target`, the short way round; this is how
// the scripts ease a heading towards where they want to face.
float TurnTowards(float current, float target, float factor);

// The world point on the play plane at the given fraction of the screen's width and height
// (origin bottom left), seen by the main camera (engine::Camera::main_plane_point).
engine::Vec3 ScreenFractionToWorld(float fx, float fy);

}  // namespace level_math
}  // namespace dinosea
