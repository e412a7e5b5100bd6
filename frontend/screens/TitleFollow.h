#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

namespace dinosea {

// The title's companion fish: it joins the hero when the hero swims by, keeps near it (faster
// when left behind, slower when close), and goes back to its place once past `stopTrans`.
class TitleFollow : public engine::Component {
  public:
    static constexpr float kNear = 4;
    static constexpr float kFar = 10;
    static constexpr float kNearSpeed = 1;
    static constexpr float kFarSpeed = 5;
    static constexpr float kSpeedStep = 0.12f;  // per physics step

    engine::Ref<engine::GameObject> followTrans;
    engine::Ref<engine::GameObject> targetTrans;
    bool isFollow = false;
    engine::Ref<engine::GameObject> stopTrans;
    engine::Vec2 initPos;
    engine::Ref<engine::ParticleSystem> swimPar;
    float followSpeed = 2;
    std::vector<std::string> skeletName;
    engine::Ref<engine::SkeletonAnimation> followSkelet;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_physics_step() override;
    void SkeletAnim();

  private:
    void GoHome(engine::GameObject& fish);
};

}  // namespace dinosea
