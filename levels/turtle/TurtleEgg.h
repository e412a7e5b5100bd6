#pragma once

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

// A turtle egg on the beach that hatches under the turtle's foot; some let the hatchling crawl
// about the beach for the rest of the scene.
class TurtleEgg : public engine::Component {
  public:
    bool isSite = false;
    engine::Ref<engine::SkeletonAnimation> eggSkelet;
    engine::Vec2 movePos;
    float disTime = 0;
    std::string breakAudio;
    // The stretch of beach the hatchling crawls over (world x, left and right end).
    engine::Vec2 crawlX{38.53f, 67.74f};

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

    void IdleRandom();
    engine::Routine EggAnim();

  private:
    bool hatched_ = false;
};

}  // namespace dinosea
