#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/behaviours/Rope.h"

namespace dinosea {

// Swings a rope's first segment from side to side on its own.
class RopeSlefMovementControl : public engine::Component {
  public:
    engine::Ref<Rope> rope;
    engine::Ref<engine::Body> firstSegment;
    float elapsedTime = 0;

    void on_start() override;
    void on_frame() override;
};

}  // namespace dinosea
