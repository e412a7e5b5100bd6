#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec2 point;
    Vec2 normal;  // the surface normal at the hit, facing the ray's origin
    float distance = 0;
};

}  // namespace engine
