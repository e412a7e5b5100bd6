#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"

namespace dinosea {

// A tappable shell or skeleton on the sea floor. The drifting kind is pushed about at random
// every ten seconds and knocked away by loose props (physics layer 9) that hit it.
class ClickSkelet : public engine::Component {
  public:
    static constexpr int kLooseLayer = 9;

    engine::Ref<engine::ParticleSystem> par;
    bool isWave = false;
    bool isClick = false;
    engine::Ref<engine::Body> waveRigi;
    bool isShell = false;

    void on_start() override;
    void on_contact_begin(const engine::Contact& contact) override;

    void RandomRigi();
};

}  // namespace dinosea
