#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dinosea {

// The privacy notice panel: its close button, or any key or touch, closes it.
class PrivacyPolicy : public engine::Component {
  public:
    engine::Ref<engine::GameObject> _CloseButton;

    void on_start() override;
    void on_frame() override;

  private:
    void Close();
    bool closing_ = false;
};

}  // namespace dinosea
