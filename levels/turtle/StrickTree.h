#pragma once

#include <string>

#include "engine/core/Component.h"

namespace dinosea {

// A beach tree whose pieces fly off the first time the turtle runs into it.
class StrickTree : public engine::Component {
  public:
    std::string audioName;

    void on_trigger_enter(engine::Collider& other) override;

  private:
    bool broken_ = false;
};

}  // namespace dinosea
