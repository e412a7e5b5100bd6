#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

namespace dinosea {

class DinLandCtr;
class FingerGuideClick;

// The machine that holds the caught jellyfish. A tap sends the hero to its stand; a gear from
// the hero's backpack works the machine, the saw moves aside, the jellyfish swims out and the
// sea part of the level is loaded.
class OrganClick : public engine::Component {
  public:
    engine::Ref<DinLandCtr> dinLandState;
    engine::Ref<engine::SkeletonAnimation> backpageSkelet;
    engine::Ref<engine::GameObject> handle;
    engine::Ref<engine::GameObject> saw;
    engine::Ref<engine::SkeletonAnimation> acaleSkelet;
    engine::Vec2 centerPos;
    engine::Vec2 endPos;
    engine::Ref<engine::GameObject> wall;
    engine::Ref<FingerGuideClick> fingerTip;
    engine::Ref<engine::ParticleSystem> par;
    // Where the hero stands to work the machine (world).
    engine::Vec2 standPos{17.44f, -4.17f};

    void on_start() override;

    engine::Routine OranRote();
    engine::Routine Rote();

  private:
    void OnBackpackEvent(const std::string& name);
    bool started_ = false;
};

}  // namespace dinosea
