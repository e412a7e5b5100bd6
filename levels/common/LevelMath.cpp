/*
 * Stateless helpers: one eases an angle, the other turns screen fractions into pixels for the main
 * camera.
 */
#include "levels/common/LevelMath.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace dinosea::level_math {

float TurnTowards(float current, float target, float factor) {
    // The remainder lies within -180..180: from 350 to 10 it is 20, not -340.
    float delta = std::remainder(target - current, 360.0f);
    return engine::normalize_degrees(current + delta * engine::clamp01(factor));
}

engine::Vec3 ScreenFractionToWorld(float fx, float fy) {
    return engine::Camera::main_plane_point(
        {fx * static_cast<float>(engine::Camera::screen_width()),
         fy * static_cast<float>(engine::Camera::screen_height())});
}

}  // namespace dinosea::level_math
