#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace dinosea {

class DinLandCtr;

// An invisible stop at an end of the land part. The first one walks the hero in from the left
// edge of the view; every stop keeps the hero from walking on past it, facing one way only, and
// a touch towards the open side walks it away again.
class StartStop : public engine::Component {
  public:
    engine::Vec2 camLeft;
    engine::Ref<DinLandCtr> dinLandState;
    bool isNoStart = false;
    bool isLeft = false;  // blocks a hero facing right; clear: one facing left

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

  private:
    DinLandCtr* hero_under_player(engine::Collider& other);
};

}  // namespace dinosea
