#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

class AcalephSwimming;
class CameraFollowTarget;
class TweenPathValue;

// An under-current: wherever the jellyfish touches it, it is drawn to the nearest point of the
// current's first half and carried along the rest of it, then handed back.
class EnterUnderCurrent : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> enterPos;
    engine::Ref<engine::GameObject> coll;
    engine::Ref<TweenPathValue> ridePath;
    engine::Ref<CameraFollowTarget> cam;
    engine::Ref<AcalephSwimming> acalephState;
    float smallDis = 0;
    int mixIndex = 0;
    int index = 0;

    void on_trigger_enter(engine::Collider& other) override;

    engine::Routine EnterCurrent();

  private:
    void FindNearestEntry();
};

}  // namespace dinosea
