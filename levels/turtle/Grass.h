#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// Sea grass that rustles whenever any body swims in or out of it.
class Grass : public engine::Component {
  public:
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
};

}  // namespace dinosea
