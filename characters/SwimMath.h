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

// The heading from `reference` to the finger, in (-180, 180]. When the finger sits on the
// reference point there is no direction, so the previous heading stays.
float heading_to_finger(engine::Vec3 finger, engine::Vec3 reference, float previous);

// Near the surface a target behind and above turns the character downwards instead of over
// the top: applies when y is above (top - 2).
float surface_turn(float roteZ, float scaleY, float y, float top);

// No steep climb at the surface: above (top - 1) a rising heading is held near level.
float surface_cap(float roteZ, float scaleY, float y, float top);

}  // namespace dinosea::swim
