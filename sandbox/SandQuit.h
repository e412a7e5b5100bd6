#pragma once

#include "engine/core/Component.h"

namespace dinosea {

class SandInitDate;

// The sandbox's back key: opens the quit confirmation, whose "yes" saves the tank.
class SandQuit : public engine::Component {
  public:
    static constexpr const char* kConfirmTemplate = "Confirm/ConfirmView";

    engine::Ref<SandInitDate> sandinitData;

    void on_frame() override;

  private:
    static bool ConfirmOpen();
    bool warned_ = false;
};

}  // namespace dinosea
