#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/render/DrawTypes.h"

namespace dinosea::scene_shapes {

// The world box around a box collider, from its object's place, scale and turn.
engine::Bounds WorldBox(const engine::BoxCollider& box);

}  // namespace dinosea::scene_shapes
