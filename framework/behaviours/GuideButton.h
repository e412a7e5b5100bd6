#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A hint pinned near the screen's lower-right corner: it fades in at scene start and fades out
// for good once the steered character (tagged "Player") reaches `disappearTrigger`.
class GuideButton : public engine::Component {
  public:
    engine::Ref<engine::GameObject> disappearTrigger;

    void on_create() override;
    void on_start() override;

  private:
    void Disappear(engine::Collider& other);

    bool m_Gone = false;
};

}  // namespace dinosea
