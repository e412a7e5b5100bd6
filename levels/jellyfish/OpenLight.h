#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A lamp that switches on, once, when the hero walks under it: its cone of light grows.
class OpenLight : public engine::Component {
  public:
    engine::Ref<engine::GameObject> dark;
    engine::Ref<engine::GameObject> bright;
    engine::Ref<engine::GameObject> light;

    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace dinosea
