#pragma once

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

namespace dinosea {

class DinSwimming;
class TurtleFllower;

// The exit lever behind the waterfall of the sea-turtle level's dinosaur part. A tap starts
// the way out: the hero swims to the lever and pushes it, the gears turn, the falls stop, hero
// and baby turtle cheer, the turtle swims off and the creature part loads.
class EedDooor : public engine::Component {
  public:
    engine::Ref<DinSwimming> dinState;
    engine::Vec2 targetPos;
    float targetRoteZ = 0;
    engine::Ref<engine::GameObject> rocker;
    engine::Ref<engine::GameObject> gear1;
    engine::Ref<engine::GameObject> gear2;
    float moveTime = 0;
    bool isRote = false;
    bool isClick = false;
    engine::Ref<TurtleFllower> turtle;
    engine::Ref<engine::GameObject> coll;
    engine::Vec2 turtlePos0;
    engine::Vec2 turtlePos;
    engine::Ref<engine::GameObject> headAnt;
    engine::Ref<engine::GameObject> _DoorIcon;
    engine::Ref<engine::GameObject> _FingerHelp;
    engine::Ref<engine::GameObject> cam;
    float seaTime = 0;
    std::string sceneName = "s_1exp";
    engine::Ref<engine::SkeletonAnimation> fallsSkelet;
    engine::Ref<engine::ParticleSystem> fallPar;
    engine::Ref<engine::ParticleSystem> fallPar1;

    void on_start() override;
    void on_physics_step() override;

    engine::Routine MoveTarget();
    engine::Routine SkeletAphe();
    engine::Routine ParticlePlay();

    // How the falls' particles change on each of the routine's ticks.
    struct ParticleTick {
        float rate;
        bool widen;  // the emitter's radius grows to 2 on this tick
        float size;  // start size, or below 0 when unchanged
    };
    static std::vector<ParticleTick> ParticleTicks();

  private:
    void OnTap();
    void OnHeroEvent(const std::string& name);
    void SwimPos();
    void Load();
};

}  // namespace dinosea
