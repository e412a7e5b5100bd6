#pragma once

#include "engine/core/Ref.h"
#include "framework/behaviours/BackKeyHandler.h"

namespace dinosea {

class SandInitDate;

// The sandbox's back key: opens the quit confirmation, whose "yes" saves the tank.
class SandQuit : public BackKeyHandler {
  public:
    engine::Ref<SandInitDate> sandinitData;

  protected:
    void OnBackHeld() override;
};

}  // namespace dinosea
