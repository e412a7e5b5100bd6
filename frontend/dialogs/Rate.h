#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A mascot with a sign asking for a rating: from the third start of its scene on, and after
// OK again at the sixth start after it. OK opens the edition's rate link (in the Apple edition
// behind the grown-ups' gate).
class Rate : public engine::Component {
  public:
    static constexpr const char* kCountKey = "RateInterval";
    static constexpr int kShowFrom = 3;
    static constexpr int kAfterRating = -3;

    engine::Ref<engine::GameObject> OK;
    engine::Ref<engine::GameObject> _Chinese;
    engine::Ref<engine::GameObject> _English;
    engine::Ref<engine::SkeletonAnimation> m_SkeletonAni;

    static int RateInterval();
    static void SetRateInterval(int value);

    void on_start() override;
    void OnOK();

  private:
    void Idle();
    void Rated();
};

}  // namespace dinosea
