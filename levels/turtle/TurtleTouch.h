#pragma once

#include "engine/core/GameObject.h"

namespace dinosea {

// The turtle touches a prop with its body in the water ("Player") and with its foot on the
// sand ("Foot"): on land its body's zone is off, so a beach prop must listen for both.
inline bool IsTurtleTouch(const engine::GameObject& other) {
    return other.compare_tag("Player") || other.compare_tag("Foot");
}

}  // namespace dinosea
