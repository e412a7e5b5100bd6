#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

class AcalephSwimming;

// A green bubble that swallows the jellyfish and slows it while it carries it; two taps, or a
// burst point swum through, burst it and the jellyfish swims on faster.
class BulletBurst : public engine::Component {
  public:
    engine::Ref<engine::GameObject> burst;
    engine::Ref<engine::GameObject> burst1;
    engine::Ref<AcalephSwimming> acalephState;
    engine::Ref<engine::GameObject> intoPos;
    engine::Ref<engine::SkeletonAnimation> bulletSkelet;
    int clickIndex = 0;
    bool isBoo = false;
    bool isClick = false;

    void on_start() override;
    void on_contact_begin(const engine::Contact& contact) override;

    engine::Routine EnterButtet();
    void Boo();

  private:
    void OnTap();
    void JellyfishSolid(bool solid);
};

}  // namespace dinosea
