/*
 * Keeps who steers the character, which animation it shows and which way it faces as three
 * separate enums, and connects the first of them to the control logic of the base class. That base
 * class sees the control state as plain integers and can change it through one call. Storing the
 * control has no side effect here, while the setters for animation and facing are defined out of
 * line.
 */
#pragma once

#include <string>
#include <vector>

#include "characters/SteeredCharacter.h"
#include "engine/physics/Body.h"

namespace dinosea {

// The crocodile: walks towards the touched side on the jungle ground and swims after the finger
// in the water. The scene's one crocodile is reachable as `Instance()`, which reads null once
// that crocodile is gone (a later scene never sees a dead one).
class CrocoCtr : public SteeredCharacter {
  public:
    enum class crocoState { player = 0, system = 1, camerar = 2 };
    enum class crocoAnim {
        walk = 0,
        landIdle = 1,
        swim = 2,
        waterIdle = 3,
        waterHappy = 4,
        landHappy = 5,
        swimNoMove = 6,
        swimToWalk = 7,
        walkToSwim = 8,
        quickSwim = 9,
        bited = 10,
        electLight = 11,
        frown = 12,
        alarm = 13,
        openmouseHappy = 14,
        openMouse = 15,
        terrfiedToWater = 16,
    };
    // Right is 0 here while `DinLandCtr::DinDir` has left as 0, so raw numbers must not be carried
    // from one enum to the other.
    enum class crocoDir { right = 0, left = 1 };

    static engine::Ref<CrocoCtr> _instance;
    static CrocoCtr* Instance() { return _instance.get(); }

    crocoState _crocoState = crocoState::player;
    crocoAnim _crocoAnim = crocoAnim::walk;
    crocoDir _crocoDir = crocoDir::right;
    engine::Ref<engine::SkeletonAnimation> crocoSkelet;
    engine::Ref<engine::GameObject> foot;
    engine::Ref<engine::GameObject> rightRotePos;
    // A range is kept as a pair, with the low end in x and the high end in y.
    engine::Vec2 confirmeX{-1000, 1000};
    engine::Vec2 confirmeY{-1000, 1000};
    std::vector<engine::Ref<engine::ParticleSystem>> swimPar;
    engine::Ref<engine::Body> croRigi;
    bool isLand = false;
    float walkSpeed = 2.5f;
    float maxSpeed = 6;
    float initIdleRoteZ = 0;
    engine::Vec2 climpRoteZ{-60, 60};
    bool isBite = false;
    float roteSpeed = 0.05f;
    bool isFrown = false;
    engine::Ref<engine::GameObject> headColl;
    std::vector<std::string> idleWaterOtherAnim = {"idle_shuixia", "idle_shuxia_zhayan"};
    std::vector<std::string> idleLandOtherAnim = {"idle_ludi", "idle_ludi_zhayan"};
    std::vector<std::string> swimOtherAnim = {"youyong", "youyong_zhayan"};

    crocoState _CrocoState() const { return _crocoState; }
    void _CrocoState(crocoState value) { _crocoState = value; }
    crocoAnim _CrocoAnim() const { return _crocoAnim; }
    void _CrocoAnim(crocoAnim value);
    crocoDir _CrocoDir() const { return _crocoDir; }
    void _CrocoDir(crocoDir value);

    // Uses the same cast as `camera_control_value`, so the two integers can be compared with each
    // other.
    int control_state_value() const override { return static_cast<int>(_crocoState); }
    int camera_control_value() const override { return static_cast<int>(crocoState::camerar); }
    // The three values go in as player, system, camera. They share one type, so a swapped pair
    // would still compile and give control to the wrong side.
    void set_control(Control who) override {
        _CrocoState(
            control_value(who, crocoState::player, crocoState::system, crocoState::camerar));
    }
    // Hands out the address of the field, so a write through the pointer changes `maxSpeed`
    // itself. The pointer is valid only while this object lives.
    float* top_speed() override { return &maxSpeed; }
    engine::Vec2* chase_heading_bounds() override { return &climpRoteZ; }

    void on_create() override;
    void on_start() override;
    void on_physics_step() override;
    void on_destroy() override;

    void IdleAnimState();
    void IdleWaterLongAnim();
    void IdleLandLongAnim();
    void SwimLongAnim();

  protected:
    void FingerDown(int finger, engine::Vec2 screen_px) override;
    void FingerUp(int finger, engine::Vec2 screen_px) override;

  private:
    void WaterIdleStep();
    bool still(crocoAnim value) const { return _crocoAnim == value; }
    bool inContact_ = false;
};

}  // namespace dinosea
