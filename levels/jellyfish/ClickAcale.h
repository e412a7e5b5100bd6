#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A picture of a jellyfish on the wall that twitches when tapped while it swims.
class ClickAcale : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> acaleSkelet;

    void on_start() override;
};

}  // namespace dinosea
