/*
 * Checks values for NaN and infinity, with the vector overloads ending in the float one so a bad
 * value logs one warning.
 */
#include "engine/core/FiniteValue.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {

bool finite_or_warn(float value, const char* what) {
    if (std::isfinite(value)) return true;
    Log::warning(std::string("Ignored a non-finite ") + what);
    return false;
}

// Passes on x if it is bad, otherwise y.
bool finite_or_warn(Vec2 value, const char* what) {
    return finite_or_warn(std::isfinite(value.x) ? value.y : value.x, what);
}

bool finite_or_warn(Vec3 value, const char* what) {
    return finite_or_warn(is_finite(value) ? 0.0f : INFINITY, what);
}

}  // namespace engine
