#pragma once

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace dinosea::swim {

// The z angle between `from` and `to` that a normalised blend of the two rotations gives at
// `t` (0 keeps `from`, 1 reaches `to`), taking the shorter way round; degrees in [0, 360).
float nlerp_angle(float from_degrees, float to_degrees, float t);

// Turns the object a step towards the z angle `target_degrees` (see nlerp_angle).
void rotate_towards(engine::Transform& transform, float target_degrees, float factor);

// Moves the object along its own x axis (its rotation applies, its scale does not).
void move_forward(engine::Transform& transform, float distance);

// Keeps the object inside the box: y is clamped first, then x; each correction puts the object
// on the play plane (z = 0).
void limit_area(engine::Transform& transform, engine::Vec2 x_bounds, engine::Vec2 y_bounds);

// `point` moved into the box (x in `x_bounds`, y in `y_bounds`).
engine::Vec3 inside_area(engine::Vec3 point, engine::Vec2 x_bounds, engine::Vec2 y_bounds);

// The heading from `reference` to the finger, in (-180, 180]. When the finger sits on the
// reference point there is no direction, so the previous heading stays.
float heading_to_finger(engine::Vec3 finger, engine::Vec3 reference, float previous);

// A finger held still is reached and stayed at, not circled for ever: a steering character
// turns only so fast, so at its top speed it would orbit the finger and roll over twice a lap.
// Within `kSlowRadius` of the finger its speed falls with the distance still ahead of it, which
// tightens the turn until it comes within `kSettleRadius`; there it stops turning and brakes to
// a stop where its heading passes the finger.
inline constexpr float kSlowRadius = 3.5f;
inline constexpr float kSettleRadius = 0.6f;

// Caps the speed and, close in, keeps the heading of a character near the finger (see
// kSlowRadius); `roteZ` and `tempSpeed` are left as they are farther away. `finger` is the
// point the character can reach: the finger kept inside its movement bounds, so a finger held
// above the water is stayed under rather than circled.
void settle_at_finger(const engine::Transform& transform, engine::Vec3 finger, float topSpeed,
                      float& roteZ, float& tempSpeed);

// Near the surface a target behind and above turns the character downwards instead of over
// the top: applies when y is above (top - 2).
float surface_turn(float roteZ, float scaleY, float y, float top);

// No steep climb at the surface: above (top - 1) a rising heading is held near level.
float surface_cap(float roteZ, float scaleY, float y, float top);

}  // namespace dinosea::swim
