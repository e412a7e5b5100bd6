#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

class AcalephSwimming;

// An eddy: it spins the jellyfish one and a half turns and throws it out on its other side, the
// camera following. Its third child is the zone in which its swirl is heard.
class UnderCurrent : public engine::Component {
  public:
    engine::Ref<AcalephSwimming> acalephState;
    engine::Vec3 underPos;
    engine::Vec3 upPos;
    engine::Ref<engine::GameObject> cam;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

    engine::Routine UnderPar();
};

}  // namespace dinosea
