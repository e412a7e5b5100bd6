#pragma once

#include "engine/core/Math.h"

namespace engine {

class Body;
class Collider;
class GameObject;

struct ContactPoint {
    Vec2 point;
    // Unit normal pointing from the receiving collider towards the other one, so pushing the
    // other body along it moves that body away and pushing one's own body against it backs off.
    Vec2 normal;
    float separation = 0;
};

// What a collider's object is told about one solid contact. Pointers are valid during the call
// only; keep a Ref to hold on to any of them.
struct Contact {
    Collider* collider = nullptr;        // the receiving object's own collider
    Collider* other_collider = nullptr;  // never null
    Body* other_body = nullptr;          // null for a collider without a body
    GameObject* other_object = nullptr;  // the other collider's object
    ContactPoint points[2];
    int point_count = 0;  // 0 on contact end
    // Velocity of the other collider's body relative to the receiver's body at the first point
    // (centre velocities when there are no points).
    Vec2 relative_velocity;
};

}  // namespace engine
