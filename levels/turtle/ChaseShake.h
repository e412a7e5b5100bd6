#pragma once

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "levels/common/ChaseFrame.h"

namespace dinosea {

class SeaTurtleCtr;

// The shark that hunts the sea turtle: it shows up 8 units off the left edge when the turtle
// swims into the start zone, eases up to its speed, bites when the turtle is inside its mouth
// and gives up, sad, at its zone. From the climb zone on the turtle is held to an upward slant.
class ChaseShake : public ChaseFrame {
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

    ChaseShake();

    ShakeAnim GetShakeAnim() const { return _shakeAnim; }
    void SetShakeAnim(ShakeAnim value);

    void on_start() override;

    engine::Routine BiteAim();

  protected:
    Wiring wiring() override;
    Pursuit pursuit() const override;
    void OnChaseStart(SteeredCharacter& creature) override;
    void OnMouth(bool entered) override;
    void OnStopByCreature() override;
    bool strokes_heard() const override { return isChase; }

  private:
    bool given_up_ = false;
};

}  // namespace dinosea
