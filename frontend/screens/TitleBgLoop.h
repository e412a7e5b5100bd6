#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dinosea {

// One segment of the title's endless background: when the hero swims into its trigger, the
// segment behind is put away and the next one is laid down ahead.
class TitleBgLoop : public engine::Component {
  public:
    engine::Ref<engine::GameObject> playerTrans;
    engine::Ref<engine::GameObject> nextTrans;
    engine::Ref<engine::GameObject> lastTrans;
    float dis = 0;

    void on_trigger_enter(engine::Collider& other) override;
};

}  // namespace dinosea
