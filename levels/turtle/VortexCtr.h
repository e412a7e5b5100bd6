#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

namespace dinosea {

class SeaTurtleCtr;
class CameraFollowTarget;

// A whirlpool that lifts the turtle out of the water once per scene: it centres the turtle
// under its top, carries turtle, whirlpool and camera up together and throws the turtle onto a
// ledge of land, where the child takes over again.
class VortexCtr : public engine::Component {
  public:
    engine::Ref<CameraFollowTarget> cam;
    engine::Ref<engine::GameObject> terrColl;
    engine::Ref<engine::GameObject> downColl;
    engine::Ref<engine::GameObject> vortex;
    engine::Ref<SeaTurtleCtr> seaTurtle;
    engine::Vec2 hightPos;
    engine::Vec2 addUpForce;
    std::vector<engine::Ref<engine::ParticleSystem>> pars;
    float centerTime = 0;
    float lastTime = 0;
    float initY = 0;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

    engine::Routine VertexUp();

  private:
    bool ridden_ = false;
};

}  // namespace dinosea
