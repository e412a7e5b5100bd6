#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace dinosea {

// A shore bird that takes off up and to the left half a second after it comes into view, and
// is back on its perch once its marker has left the view.
class SeaBirdFly : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> birdSkelet;
    engine::Vec3 initPos;
    engine::Vec3 movePos;
    float flyTime = 0;
    bool isExist = false;
    bool isFly = false;
    engine::Ref<engine::GameObject> visi;
    engine::Prefab waterBox;
    engine::Ref<engine::ParticleSystem> par;
    bool isWaterSurface = false;

    void on_start() override;

    void TakeOff();

  private:
    void Splash();
    void BackOnPerch();
};

}  // namespace dinosea
