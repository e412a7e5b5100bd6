#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

namespace dinosea {

class AcalephSwimming;

// A cluster of food in the jellyfish's water: when the jellyfish swims into it, the pieces fly
// into its mouth one after another and it eats, then it is the child's again and the cluster is
// gone. The pieces are the cluster's children; each piece's first child is its picture.
class EatWorm : public engine::Component {
  public:
    engine::Ref<engine::GameObject> eatPos;
    engine::Ref<engine::ParticleSystem> eatPar;
    engine::Ref<AcalephSwimming> acalephState;
    float time = 0;  // delay of the first piece's flight; each later piece starts 0.2 s after

    void on_trigger_enter(engine::Collider& other) override;

    engine::Routine EatAcleph();

  private:
    void SendPieces();
    bool eaten_ = false;
};

}  // namespace dinosea
