#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;

// Lists physics colliders as trigger shapes of the particle system on its object: a particle
// is inside while some listed collider that is enabled, on an active object and in the world
// holds its position. The list may change at any time.
class ParticleTriggerColliders : public Component {
  public:
    std::vector<Ref<Collider>> colliders;

    bool holds(Vec2 world_point) const;

    void on_start() override;
};

}  // namespace engine
