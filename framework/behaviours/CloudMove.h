#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// A sprite drifting along its own x that wraps round within `_MoveWidth` of local space (so it
// is meant for sprites under a scaled interface parent, where units are small).
class CloudMove : public engine::Component {
  public:
    int _MoveWidth = 4096;
    float _MinSpeed = 0.01f;
    float _MaxSpeed = 0.05f;
    float m_Speed = 0;

    void on_start() override;
    void on_frame() override;
};

}  // namespace dinosea
