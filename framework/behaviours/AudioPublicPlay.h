#pragma once

#include <string>

#include "engine/core/Component.h"

namespace dinosea {

// A looped sound that plays only while its object is on screen.
class AudioPublicPlay : public engine::Component {
  public:
    std::string name;

    void on_start() override;
};

}  // namespace dinosea
