#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace dinosea {

// Stands in for the manager's shake pulse until the framework offers it: after `delay` the
// object's scale swings 1.3, 0.9, 1.2, 1, 1.05 and back to where it was, in 0.45 s. A second
// shake of the same object within 0.5 s is ignored. The pulse runs on a component of the shaken
// object, so it ends with it.
class ShakeStandIn : public engine::Component {
  public:
    static void TweenShake(engine::GameObject& object, float delay);

  private:
    engine::Routine IE_Shake(float delay);

    double last_start_ = -1;
};

}  // namespace dinosea
