#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// A scene's back-key handler: while the device's back key is held it answers each frame with
// OnBackHeld. A scene change removes the handler's object before anything else (MgrLevel finds
// it by this type), so holding the key through a change acts once.
class BackKeyHandler : public engine::Component {
  public:
    void on_frame() override;

  protected:
    virtual void OnBackHeld() = 0;
};

}  // namespace dinosea
