#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

class DinSwimming;

// The hero's shore wall: an invisible trigger just off the left edge of the view. The walking
// hero stops against it and may only walk away from it.
class DinLandWall : public engine::Component {
  public:
    engine::Vec3 camLeft;
    engine::Ref<DinSwimming> dinState;

    void on_start() override;
};

}  // namespace dinosea
