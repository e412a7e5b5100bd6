#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/render/DrawTypes.h"

namespace engine {

class Component;

// One live particle. Its position is in world space for a world-space system, else relative to
// the system's object; trigger handlers always get world positions.
struct Particle {
    Vec3 position;
    Vec2 velocity;
    float start_lifetime = 1;
    float remaining_lifetime = 1;  // set to 0 to kill it
    float size = 0.1f;
    Color color = Color::white();
};

// A region that the particle trigger tests particles against, such as a physics collider:
// `contains` answers for a world point. It counts only while its owner component is active and
// enabled; a shape without an owner always counts.
struct ParticleTriggerShape {
    Ref<Component> owner;
    std::function<bool(Vec2)> contains;
};

enum class ParticleTriggerEvent { Inside, Enter, Exit };

}  // namespace engine
