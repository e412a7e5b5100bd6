#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// A prop that answers a tap with a click and a shake.
class ClickTweenshake : public engine::Component {
  public:
    bool isClick = false;

    void on_start() override;
};

}  // namespace dinosea
