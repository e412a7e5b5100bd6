#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Body.h"

namespace dinosea {

// A stone falling through the water: it stops the jellyfish dead half a second after every hit
// and fades away on the sea floor.
class DesStone : public engine::Component {
  public:
    static constexpr int kFloorLayer = 10;

    engine::Ref<engine::Body> acalephRigi;
    int collIndex = 0;

    void on_contact_begin(const engine::Contact& contact) override;
    void on_trigger_exit(engine::Collider& other) override;

  private:
    void RockSound();
    bool landed_ = false;
};

}  // namespace dinosea
