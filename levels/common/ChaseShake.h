#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

class SeaTurtleCtr;

// The predator of a chase: it shows up just off the left edge when the creature swims into the
// start zone, steers at it and bites when it is inside its mouth, its strokes sounding louder
// the closer it is, and gives up at the end zone.
class ChaseShake : public engine::Component {
  public:
    enum class ShakeAnim { swimming = 0, idle = 1, bite = 2, sad = 3 };

    ShakeAnim _shakeAnim = ShakeAnim::swimming;
    engine::Ref<engine::SkeletonAnimation> shakeSkelet;
    engine::Ref<engine::GameObject> chaseColl;
    engine::Ref<engine::GameObject> mouse;
    engine::Ref<engine::GameObject> sadColl;
    engine::Ref<engine::GameObject> wallRote;
    engine::Ref<engine::GameObject> fingerGuide;
    float moveSpeed = 10;
    engine::Ref<SeaTurtleCtr> seaTurle;
    engine::Vec3 screenPos;
    float tempSpeed = 0;
    float roteZ = 0;
    bool isExistMouse = false;
    bool isChase = false;

    ShakeAnim GetShakeAnim() const { return _shakeAnim; }
    void SetShakeAnim(ShakeAnim value);

    // The volume of a stroke heard `dx` units ahead of the predator.
    static float StrokeVolume(float dx);

    void on_start() override;
    void on_physics_step() override;

    engine::Routine BiteAim();

  private:
    void StartChase(engine::GameObject& body);
    void GiveUp();
    void OnStroke();
    bool given_up_ = false;
};

}  // namespace dinosea
