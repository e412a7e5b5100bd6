#pragma once

#include "engine/core/Math.h"

namespace engine {

// True when every part of the value is finite; otherwise warns "Ignored a non-finite <what>",
// so the caller can keep its state instead of taking in a NaN that would spread.
bool finite_or_warn(float value, const char* what);
bool finite_or_warn(Vec2 value, const char* what);
bool finite_or_warn(Vec3 value, const char* what);

}  // namespace engine
