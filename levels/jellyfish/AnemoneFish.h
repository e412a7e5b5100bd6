#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

class AcalephSwimming;

// A sea anemone that grabs the jellyfish swimming into it and holds it until the child taps it.
class AnemoneFish : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> anemSkelet;
    engine::Ref<AcalephSwimming> aclephState;
    engine::Ref<engine::GameObject> glaspLeft;
    engine::Ref<engine::GameObject> glaspRight;
    engine::Ref<engine::GameObject> enterPos;
    bool isClick = false;
    bool isTriggle = false;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

    engine::Routine Glasp();

  private:
    void LetGo();
};

}  // namespace dinosea
