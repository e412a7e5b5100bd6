#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

namespace dinosea {

class FirstMeauClick;
class SandInitDate;

// The item bar's reveal after the tank is back: every tab in turn with a switch sound, ending
// on the small-fish tab, and only then may the child touch the tank.
class MenuShow : public engine::Component {
  public:
    std::vector<engine::Ref<FirstMeauClick>> _FirstMeauClicks;
    engine::Ref<engine::Collider> _DragCollider;
    engine::Ref<SandInitDate> _SandIniatData;

    void ShowMenu();

  private:
    engine::Routine IE_ShowMenu();
};

}  // namespace dinosea
