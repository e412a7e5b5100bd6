#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "levels/common/ChaseFrame.h"

namespace dinosea {

class AcalephSwimming;

// The anglerfish that comes out of the dark behind the jellyfish and hunts it; it gets stuck at
// the end of the chase, where the jellyfish's parents wait and the family cheers.
class AnkangEnemy : public ChaseFrame {
  public:
    enum class ankangAnimType { idle = 0, bite = 1, swim = 2, cards = 3 };

    AnkangEnemy();

    ankangAnimType _ankangAnim = ankangAnimType::idle;
    engine::Ref<engine::SkeletonAnimation> ankangSkelet;
    engine::Ref<AcalephSwimming> acalephState;
    engine::Ref<engine::GameObject> mouse;
    engine::Ref<engine::GameObject> stop;
    engine::Ref<engine::GameObject> cam;
    engine::Ref<engine::GameObject> chaseZone;  // "chase" in the scene
    engine::Ref<engine::GameObject> fingerGuide;
    engine::Vec3 camPos;
    engine::Vec2 acaPos;
    engine::Ref<engine::SkeletonAnimation> dadSkelet;
    engine::Ref<engine::SkeletonAnimation> maSkelet;
    bool isEnd = false;
    float speed = 10;
    float angleZ = 0;
    engine::Vec2 camLeft;

    ankangAnimType _AnkangAnim() const { return _ankangAnim; }
    void _AnkangAnim(ankangAnimType value);

    engine::Routine BiteAcleph();
    engine::Routine EndPos();

  protected:
    Wiring wiring() override;
    Pursuit pursuit() const override;
    SteeredCharacter* TakeHunted(engine::GameObject* body) override;
    void OnChaseStart(SteeredCharacter& creature) override;
    void OnMouth(bool entered) override;
    void OnStopByPredator() override;
    void OnStopByCreature() override;

  private:
    // The bite's own state changes, which leave a stuck predator stuck.
    void BiteState(ankangAnimType value);
};

}  // namespace dinosea
