#pragma once

#include <string>
#include <vector>

#include "characters/SteeredCharacter.h"
#include "engine/physics/Body.h"

namespace dinosea {

// The jellyfish: swims after the finger but never mirrors, it turns, and when it stops it
// rights itself to point straight up after a turning clip. Below height 0 it glows: every clip
// has a glowing twin. A sea anemone can hold it; taps give bursts of speed in the chase.
class AcalephSwimming : public SteeredCharacter {
  public:
    enum class AcaleCtr { playerCtr = 0, camerCtr = 1, systemCtr = 2 };
    enum class AcaleAnimType {
        idle = 0,
        swimming = 1,
        swimNoMove = 2,
        happy = 3,
        eat = 4,
        stream = 5,
        grasp1 = 6,
        grasp2 = 7,
        grasp3 = 8,
        surprise = 9,
        drop1 = 10,
        drop2 = 11,
        drop3 = 12,
        bite = 13,
        struggle = 14,
    };

    AcaleCtr _acaleCtr = AcaleCtr::playerCtr;
    AcaleAnimType _acaleAnim = AcaleAnimType::idle;
    engine::Ref<engine::ParticleSystem> swimPar;
    engine::Ref<engine::ParticleSystem> pressPar;
    engine::Ref<engine::SkeletonAnimation> acaleSkelet;
    engine::Ref<engine::GameObject> rote;
    float maxSpeed = 4;
    float angerZ = 0;
    engine::Vec3 fingerPos;
    bool isShine = false;
    engine::Vec2 climpY{-1000, 1000};
    engine::Vec2 chaseAngleClimp{-60, 60};
    engine::Ref<engine::Body> acaleRigi;
    bool isContinePress = false;
    std::vector<std::string> idleName = {"idle", "idle2", "idle_zhayan"};
    std::vector<std::string> idleNameShine = {"idle_faguang", "idle_faguang2",
                                              "idle_zhayan_faguang"};
    float idleTime = 0;
    bool isSeaAnemone = false;

    AcaleCtr _AcaleCtr() const { return _acaleCtr; }
    void _AcaleCtr(AcaleCtr value) { _acaleCtr = value; }
    AcaleAnimType _AcaleAnim() const { return _acaleAnim; }
    void _AcaleAnim(AcaleAnimType value);

    int control_state_value() const override { return static_cast<int>(_acaleCtr); }
    int camera_control_value() const override { return static_cast<int>(AcaleCtr::camerCtr); }
    void set_control(Control who) override {
        _AcaleCtr(control_value(who, AcaleCtr::playerCtr, AcaleCtr::systemCtr, AcaleCtr::camerCtr));
    }
    float* top_speed() override { return &maxSpeed; }
    engine::Vec2* chase_heading_bounds() override { return &chaseAngleClimp; }

    void on_start() override;
    void on_physics_step() override;

    void IdleInvoke();
    void IdleAnimLoop();
    void IdleRandomAnim();

    // The turning clip for entering idle at z rotation `z`, or empty when it points up anyway.
    static std::string turning_clip(float z, bool glowing);

  protected:
    bool ignores_touch(int finger) const override;
    void FingerDown(int finger, engine::Vec2 screen_px) override;
    void FingerUp(int finger, engine::Vec2 screen_px) override;

  private:
    void SwimStep();
    void IdleStep();
    void hold_below_ceiling();
    void glow_switch(const char* shine, const char* dark);
    void enter_idle();
    bool still(AcaleAnimType value) const { return _acaleAnim == value; }
};

}  // namespace dinosea
