#pragma once

#include <optional>

#include "engine/core/Engine.h"
#include "engine/input/GestureService.h"

namespace engine {

class Collider;

// Finds the world object under a touch for the gesture service: the colliders, triggers
// included, that the main camera's view puts under the point on its layers; of several, the
// one nearest the camera in z, then the one drawn on top (higher sorting layer, then order),
// then the one that joined the physics world last. Disabled colliders and hidden objects are
// not in the world, so they are never found.
class WorldPicker : public Service {
  public:
    explicit WorldPicker(Engine& engine);
    ~WorldPicker() override;

    std::optional<GestureService::Pick> pick(Vec2 screen_px) const;

  private:
    Engine& engine_;
    GestureService& gestures_;
    GestureService::Token token_ = 0;
};

}  // namespace engine
