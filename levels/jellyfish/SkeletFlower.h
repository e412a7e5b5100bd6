#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A sea flower that closes when the jellyfish touches it and opens again out of view.
class SkeletFlower : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> flowerSkelet;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace dinosea
