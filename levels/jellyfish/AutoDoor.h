#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dinosea {

class DinLandCtr;

// A door that slides up the first time the hero reaches it; the hero cheers. The room's hum is
// quieter once the hero is through.
class AutoDoor : public engine::Component {
  public:
    engine::Ref<DinLandCtr> dinLandState;
    bool isDoor = false;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

  private:
    engine::Ref<engine::AudioSource> hum_;
};

}  // namespace dinosea
