#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// Asks the in-app rate hook once, when its object is made.
class CheckInAppOpenRate : public engine::Component {
  public:
    void on_create() override;
};

}  // namespace dinosea
