#pragma once

#include <box2d/b2_fixture.h>

namespace engine {

class Collider;

// Every fixture the world makes carries the collider it belongs to.
inline Collider* collider_of(b2Fixture* f) {
    return reinterpret_cast<Collider*>(f->GetUserData().pointer);
}

}  // namespace engine
