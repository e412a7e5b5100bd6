#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

class SeaTurtleCtr;

// A shore: the turtle swimming into its zone is carried out of the water onto the sand, and
// walking into it on land takes it back into the water. The shore marked as the end runs the
// level's ending with the turtle's parents and goes back to the map.
class LandUpAndDown : public engine::Component {
  public:
    engine::Ref<SeaTurtleCtr> seaTurtle;
    bool isRightUp = false;
    bool isEndUpLand = false;
    engine::Vec2 landPos2;
    engine::Vec2 addFoce;
    engine::Vec3 camMovePos;
    float roteZ = 0;
    engine::Ref<engine::SkeletonAnimation> dadSkelet;
    engine::Ref<engine::SkeletonAnimation> mamSkelet;
    engine::Ref<engine::GameObject> cam;

    void on_start() override;

    engine::Routine UpLand();
    engine::Routine DownLand();
    engine::Routine EndCtr();

  private:
    void OnEnter(engine::Collider& other);
};

}  // namespace dinosea
