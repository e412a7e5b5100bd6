#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A school of fish patrolling between two x bounds that flees from the steered character for
// two seconds when touched, and plays an idle variation now and then.
class FishSchool : public engine::Component {
  public:
    engine::Ref<engine::GameObject> followPos;
    engine::Vec2 moveArea;
    engine::Vec2 areaY;
    float moveSpeed = 2;
    bool isSelfFollow = false;
    float roteZ = 0;
    float scaleY = 1;
    float angleZ = 0;
    int scaleX = 1;
    bool isClick = false;
    std::vector<std::string> idleName;
    engine::Ref<engine::SkeletonAnimation> m_skelet;

    void on_start() override;
    void on_physics_step() override;
    void on_trigger_enter(engine::Collider& other) override;

    void IdleAnim();

  private:
    void Flee();
    void Patrol();
    void KeepUprightAndInside();
};

}  // namespace dinosea
