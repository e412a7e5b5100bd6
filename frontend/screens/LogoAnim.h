#pragma once

#include "engine/core/Component.h"

namespace dinosea {

// The logo scene: a sound after 0.2 s, taps count from 0.5 s, and the title loads on the first
// counted finger-down or at 6.3 s, whichever comes first, once.
class LogoAnim : public engine::Component {
  public:
    bool isClick = true;  // taps are ignored while set

    void on_start() override;
    void LoadTitle();
};

}  // namespace dinosea
