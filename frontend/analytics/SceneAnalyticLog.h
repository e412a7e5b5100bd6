#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// Reports entering and leaving its scene: "Enter_<scene>" each time it is enabled and
// "Exit_<scene>" when it is destroyed. The scene manager keeps the outgoing scene active while
// its objects die, so the exit names the scene being left, not the one coming in.
class SceneAnalyticLog : public engine::Component {
  public:
    void on_enable() override;
    void on_destroy() override;
};

}  // namespace dinosea
