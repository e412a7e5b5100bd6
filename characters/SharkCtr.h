/*
 * Declares a swimmer that has one animation value, one control value and no land mode. The
 * animation setter is the gateway for state changes, and the physics step chooses its movement
 * from the stored value. The base class supplies touch input, chase bursts and the swimming step,
 * and reaches this class through the small overrides for control, top speed and heading bounds.
 */
#pragma once

#include <string>
#include <vector>

#include "characters/SteeredCharacter.h"
#include "engine/physics/Body.h"

namespace dinosea {

// The young shark: lives in the water only, swims after the finger and idles when it lifts,
// turns and mirrors vertically but has no facing; tap bursts during the killer-whale chase.
class SharkCtr : public SteeredCharacter {
  public:
    // The player value must remain 0, as the base tests for exactly that number.
    enum class shakeState { player = 0, system = 1, camerCtr = 2 };
    enum class shakeAnim {
        idle = 0,
        swim = 1,
        happy = 2,
        suprise = 3,
        eat = 4,
        sad = 5,
        chaseSwiming = 6,
        bited = 7,
        swimNoMove = 8,
        electLight = 9,
        gult = 10,
    };

    shakeState _shakeState = shakeState::player;
    shakeAnim _shakeAnim = shakeAnim::idle;
    engine::Ref<engine::SkeletonAnimation> shakeSkelet;
    engine::Ref<engine::Body> sharkRigi;
    float initIdleRoteZ = 0;
    float maxSpeed = 6;
    engine::Ref<engine::GameObject> rightRotePos;
    // In both pairs x is the low end and y the high end; confirmeY.y also serves as the surface
    // height in the base's swimming step.
    engine::Vec2 confimeX{-1000, 1000};
    engine::Vec2 confirmeY{-1000, 1000};
    std::vector<engine::Ref<engine::ParticleSystem>> swimPar;
    engine::Ref<engine::ParticleSystem> eatPar;
    bool isChaseShow = false;
    // Clamps the heading during a chase: with -60 and 60, a heading of 80 becomes 60. Free
    // swimming does not use it.
    engine::Vec2 climpRoteZ{-60, 60};
    std::vector<std::string> swimOtherName = {"youyong_youxian_zhayan", "youyong_youxian"};
    std::vector<std::string> idleOtherName = {"idle_zhayan", "idle_zhangzui", "idle_nanguo"};
    engine::Ref<engine::GameObject> headColl;

    shakeState _ShakeState() const { return _shakeState; }
    void _ShakeState(shakeState value) { _shakeState = value; }
    shakeAnim _ShakeAnim() const { return _shakeAnim; }
    // Assign through this setter, not the field, or the clip, sounds and timers stay those of the
    // old state.
    void _ShakeAnim(shakeAnim value);

    int control_state_value() const override { return static_cast<int>(_shakeState); }
    int camera_control_value() const override { return static_cast<int>(shakeState::camerCtr); }
    void set_control(Control who) override {
        _ShakeState(
            control_value(who, shakeState::player, shakeState::system, shakeState::camerCtr));
    }
    // Points at the live field, so a changed value is picked up by the next swimming step.
    float* top_speed() override { return &maxSpeed; }
    engine::Vec2* chase_heading_bounds() override { return &climpRoteZ; }

    void on_start() override;
    void on_physics_step() override;

    void IdleAnimState();
    void IdleOtherAnim();
    void SwimOtherAnim();

  protected:
    void FingerDown(int finger, engine::Vec2 screen_px) override;
    void FingerUp(int finger, engine::Vec2 screen_px) override;

  private:
    void IdleStep();
    // Delayed callbacks use this to learn whether their state is still the current one.
    bool still(shakeAnim value) const { return _shakeAnim == value; }
};

}  // namespace dinosea
