/*
 * Declares the penguin's states, its tuning data and the overrides through which the base class
 * steers it. Change the animation and the direction through _PenguinAnim(value) and
 * _PenguinDir(value): writing the fields directly skips the clip, timers, sounds and mirroring
 * that go with them. The control setter merely stores its value.
 */
#pragma once

#include <string>
#include <vector>

#include "characters/SteeredCharacter.h"
#include "engine/physics/Body.h"

namespace dinosea {

// The penguin: waddles slowly or quickly towards the touched side on the ice, stands against
// walls, skates on its belly and swims after the finger in the water. Its steps sound muddy on
// the snow field and it chuckles every second step on the happy spot.
class PenguinCtr : public SteeredCharacter {
  public:
    // The camera comes before the system here, while control_value takes the system first, so pass
    // these by name and not by number.
    enum class penguinCtr { playerCtr = 0, cameraCtr = 1, systemCtr = 2 };
    enum class penguinAnim {
        idleland = 0,
        idleWater = 1,
        walk = 2,
        swiming = 3,
        skating = 4,
        getDown = 5,
        eatWater = 6,
        eatIdle = 7,
        happyWater = 8,
        happyLand = 9,
        dropWater = 10,
        dropLand = 11,
        dropBlowWater = 12,
        standUp = 13,
        bited = 14,
        jump1 = 15,
        jump2 = 16,
        jump3 = 17,
        chaseSwiming = 18,
        swimNoMove = 19,
        walkQuick = 20,
    };
    enum class penguinDir { right = 0, left = 1 };

    // The stretch of the drop into the water where a tap pushes the penguin on.
    static constexpr float kDropPushMinX = -27;
    static constexpr float kDropPushMaxX = -16;

    penguinAnim _penguinAnim = penguinAnim::idleland;
    penguinCtr _penguinCtr = penguinCtr::playerCtr;
    penguinDir _penguinDir = penguinDir::right;
    engine::Ref<engine::SkeletonAnimation> penguinSkelet;
    // Also sets the drift while eating in water, at a tenth of this value.
    float skatSpeed = 10;
    // Overwritten with 1 or 3 whenever a walk begins.
    float walkSpeed = 1;
    engine::Ref<engine::Body> pengRigi;
    float initAngeZ = 0;
    float maxSpeed = 6;
    engine::Ref<engine::GameObject> rightRotePos;
    // Chooses walking or swimming on a press and the matching idle on release; it also switches
    // the area clamp off.
    bool isLand = false;
    engine::Ref<engine::GameObject> foot;
    // In this range and the next, x is the lower bound and y the upper one.
    engine::Vec2 confimeX{-1000, 1000};
    engine::Vec2 confirmeY{-1000, 1000};
    // Read on a press: the penguin turns towards the finger but stays idle.
    bool isLandWall = false;
    // Chooses walk over walkQuick when a press begins; a change during a walk waits for the next
    // press.
    bool isSlowDownSpeed = false;
    engine::Ref<engine::ParticleSystem> swimPar;
    engine::Vec2 chaseAngleClimp{-60, 60};
    bool isContinePress = false;
    bool isSnowField = false;
    engine::Ref<engine::GameObject> soneField;
    engine::Ref<engine::GameObject> headColl;
    bool isHappy = false;
    std::vector<std::string> waterOtherName = {"09_shuixia_idle_shangxiakan",
                                               "10_shuixia_idle_zhayan", "11_shuixia_idle_nanguo"};
    // Rewritten by WaterIdleOtherAnim for the variant it has picked.
    float idleTimeOther = 1.3f;
    std::string randomName;
    // This and the next three are the seconds handed to queue_variant with the blinks of walk,
    // walkQuick, swiming and idleland.
    float timeOther = 1.067f;
    float quickTime = 0.8f;
    float swimTime = 0.667f;
    float landIldeTime = 2.667f;

    penguinAnim _PenguinAnim() const { return _penguinAnim; }
    void _PenguinAnim(penguinAnim value);
    penguinCtr _PenguinCtr() const { return _penguinCtr; }
    void _PenguinCtr(penguinCtr value) { _penguinCtr = value; }
    penguinDir _PenguinDir() const { return _penguinDir; }
    void _PenguinDir(penguinDir value);

    int control_state_value() const override { return static_cast<int>(_penguinCtr); }
    int camera_control_value() const override { return static_cast<int>(penguinCtr::cameraCtr); }
    void set_control(Control who) override {
        _PenguinCtr(control_value(who, penguinCtr::playerCtr, penguinCtr::systemCtr,
                                  penguinCtr::cameraCtr));
    }
    // Returns the address of the field, so the caller can change the speed as well as read it; the
    // chase bounds work the same way.
    float* top_speed() override { return &maxSpeed; }
    engine::Vec2* chase_heading_bounds() override { return &chaseAngleClimp; }

    void on_start() override;
    void on_physics_step() override;

    void UpAnim();
    void LandIdleAnim();
    void WaterIdleOtherAnim();
    void WalkOtherAnim();
    void QuickWalkAnim();
    void SwimOtherAnim();

  protected:
    void FingerDown(int finger, engine::Vec2 screen_px) override;
    void FingerUp(int finger, engine::Vec2 screen_px) override;

  private:
    void IdleWaterStep();
    void limit_area();
    void on_step_event(const std::string& key);
    void watch_foot_zone();
    void slow_to_stop(float seconds);
    bool still(penguinAnim value) const { return _penguinAnim == value; }
    // Steps taken on the happy spot since it was entered; leaving the spot sets it back to 0.
    int happySteps_ = 0;
};

}  // namespace dinosea
