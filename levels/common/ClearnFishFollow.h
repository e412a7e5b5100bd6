#pragma once

#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "framework/behaviours/DragObject.h"
#include "levels/common/CleanerStation.h"

namespace dinosea {

// A cleaner fish of a cleaning station: it follows the creature, and a tap on it opens the
// close-up, where the child steers it by tapping where it should swim or by dragging it; it
// eats the dirt spots and, once it has eaten them all, swims away and tells its station.
class ClearnFishFollow : public DragObject {
  public:
    std::vector<engine::Ref<engine::GameObject>> fish;
    engine::Ref<engine::GameObject> eye;
    engine::Ref<engine::GameObject> mouse;
    engine::Ref<engine::GameObject> circle;
    engine::Ref<engine::GameObject> point;
    engine::Ref<engine::GameObject> targetPos;
    engine::Ref<engine::GameObject> playerTrans;
    // The sea turtle's station, or (`isSharkScrene`) the shark's: either answers CleanerStation.
    engine::Ref<engine::Component> enterForm;
    engine::Ref<engine::Component> enter;
    engine::Vec3 fishPos;
    float tempSpeed = 0;
    int footSum = 0;
    int eatIndex = 0;
    bool isFinger = false;
    bool isHolo = false;
    bool isExist = false;
    bool isSharkScrene = false;
    bool isFollow = false;
    engine::Ref<engine::SkeletonAnimation> fishSkelet;
    engine::Vec2 dragClimpX;
    engine::Vec2 dragClimpY;
    engine::Vec2 folloTargetPos;
    float maxSpeed = 10;
    float angeleZ = 0;
    float eulerAnglesZ = 0;
    float scaleY = 1;
    bool isDrag = false;

    // The follow speed aimed at, by the distance to the followed point.
    static float AimSpeed(float distance);

    void on_start() override;
    void on_physics_step() override;
    void OnDrag(engine::Vec2 delta) override;

    // The station brings the fish in (following) or sends it away.
    void ComeToStation(int drawingOrder);
    void SendAway();
    // The close-up ends: no touch steers a fish that is put away.
    void LeaveCloseUp();

    void IdleRandom();

  private:
    void OnTap();
    void OnFingerDown(int finger, engine::Vec2 screen);
    void OnFingerUp();
    void Idle();
    void Eat(engine::GameObject& spot);
    void Finish();
    void ShowHint(bool on);
    CleanerStation* station() const;
    // Behind the fade, the tapped fish is put where its close-up shows it.
    void PlaceForCloseUp();
    int glide_ = 0;  // counts glides, so only the last one ends in idle
    bool finished_ = false;
};

}  // namespace dinosea
