#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace dinosea {

// The lock every tap prop shares: a tap is answered only when the prop is not locked, and an
// answered tap locks it for half a second, so a burst of taps gives one sound and one shake.
namespace tap_lock {

constexpr float kLockTime = 0.5f;

// Subscribes `react` to taps on the owner's object; it runs only for taps the lock lets
// through, with the lock already taken. `isClick` is the owner's lock flag.
void Listen(engine::Component& owner, bool& isClick, std::function<void()> react);

// Shakes the owner's object the way every tap prop does (at once).
void Shake(engine::Component& owner);

}  // namespace tap_lock
}  // namespace dinosea
