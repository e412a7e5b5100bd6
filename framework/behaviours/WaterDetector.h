#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dinosea {

class Water;

// Sits on each "Trigger" strip along a water's surface and turns a body crossing it (in either
// direction) into a splash at the strip's x.
class WaterDetector : public engine::Component {
  public:
    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

  private:
    void Crossed(engine::Collider& other);

    engine::Ref<Water> m_Water;
};

}  // namespace dinosea
