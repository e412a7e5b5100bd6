#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

// A treasure chest opened by the steered character's touch or by a tap: the lid opens in
// three frames and every coin inside flies into the target one after another.
class CollectBox : public engine::Component {
  public:
    engine::Ref<engine::GameObject> cap1;
    engine::Ref<engine::GameObject> cap2;
    engine::Ref<engine::GameObject> cap3;
    engine::Ref<engine::GameObject> dinState;
    float dateTime = 0;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

    engine::Routine BoxAnim();

  private:
    void Open();
    void Collect(engine::GameObject& coin);
    bool opened_ = false;
};

}  // namespace dinosea
