#pragma once

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A plant that sways while the turtle is inside it.
class ClothAnim : public engine::Component {
  public:
    std::string idleName = "idle";
    std::string enterName = "idle_julie";
    engine::Ref<engine::SkeletonAnimation> clothSkelet;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;
};

}  // namespace dinosea
