#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace dinosea {

// The one lock against a burst of taps, for props and buttons alike: a tap passes only while
// the lock is free, and a tap that passes holds it for a time in game seconds (so a burst of
// taps gives one sound, one shake, one panel). The flag is the owner's own field; it is freed
// through the owner's timers, so it is never touched once the owner is gone.
namespace tap_lock {

// How long a tap prop stays locked after a tap.
constexpr float kPropTime = 0.5f;

// Takes the lock if `held` is clear: sets it, clears it `seconds` later and returns true.
bool Take(engine::Component& owner, bool& held, float seconds);
// The same for a flag kept the other way round, set while a tap is accepted.
bool TakeOpen(engine::Component& owner, bool& open, float seconds);

// Subscribes `react` to taps on the owner's object; it runs only for taps that take the lock.
void Listen(engine::Component& owner, bool& held, float seconds, std::function<void()> react);

}  // namespace tap_lock
}  // namespace dinosea
