#pragma once

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

// The intro of a story level: the creature is caught by the catcher in one of two scripted
// sequences (chosen by the level's index), then the level's first playable scene loads, either
// at the end of the sequence or at the child's first tap once half a second has passed.
class SartAnimCtr : public engine::Component {
  public:
    std::string nextScreneName;
    bool isFingerDown = true;
    engine::Ref<engine::SkeletonAnimation> graspSkelet;
    engine::Ref<engine::SkeletonAnimation> playerSkelet;
    engine::Vec2 downPos;
    engine::Vec2 targetPos;
    int screneIndex = 0;
    float graspTime = 3;
    float struggleTime = 2;
    std::string playerGraspName;
    std::string audioName;

    void on_start() override;

    void LoadTurn();
    engine::Routine SharkGrasp();
    engine::Routine CrocoGrasp();

  private:
    // One leg of the crocodile's walk at one unit per second; the routine waits its duration.
    float WalkTo(engine::Vec2 end);
};

}  // namespace dinosea
