#pragma once

#include <string>
#include <vector>

#include "characters/SteeredCharacter.h"
#include "engine/physics/Body.h"

namespace dinosea {

// The dinosaur hero of the water levels: walks left and right on the shore towards the touched
// side, swims after the finger in the water, and plays the level scripts' scripted states. Its
// ambience follows its height: the land clip above `bgPosY`, "amb_water" below.
class DinSwimming : public SteeredCharacter {
  public:
    // Touches steer the hero only under player control. DinJumpWater uses the other two modes to
    // keep them out during the leap.
    enum class dinCtr { plyerCtr = 0, systemCtr = 1, cameraCtr = 2 };
    enum class dinSkelet {
        idle = 0,
        swim = 1,
        walk = 2,
        jump1 = 3,
        jump2 = 4,
        jump3 = 5,
        pushDoor = 6,
        happy = 7,
        skatDown = 8,
        skating = 9,
        skatIdle = 10,
        landAmaze = 11,
        swimAmzae = 12,
        retreat = 13,
        physicalPress = 14,
    };
    enum class dinDir { right = 0, left = 1 };

    dinCtr _dinState = dinCtr::plyerCtr;
    dinSkelet _dinAnim = dinSkelet::idle;
    dinDir _dinDir = dinDir::right;
    engine::Ref<engine::SkeletonAnimation> dinSkeletAnim;
    std::vector<std::string> longAnimName = {"youzhuang_idle", "youzhuang_idle_zhayan"};
    std::vector<std::string> swimLongAnimName = {"youzhuang_youyong", "youzhuang_youyong2"};
    // Empty by default, unlike the two water lists, so land variants have to come from the level's
    // data.
    std::vector<std::string> landLongAnimName;
    engine::Ref<engine::Body> dinRigi;
    float moveSpeed = 9;
    // Limits of the swimming area as lowest and highest value. The y maximum also serves as the
    // water surface in SwimStep.
    engine::Vec2 confimeX{-1000, 1000};
    engine::Vec2 confirmeY{-1000, 1000};
    // Target angle while floating, set by enter_idle to 30 or 150 and copied to roteZ on each idle
    // step.
    float initIdleRoteZ = 0;
    engine::Ref<engine::GameObject> rightRotePos;
    bool isLand = false;
    bool isIce = false;
    engine::Ref<engine::GameObject> iceClip;
    // Starting positions of the children of iceClip, filled in on_start.
    std::vector<engine::Vec2> initIcePos;
    bool isWall = false;
    std::vector<engine::Ref<engine::ParticleSystem>> swimpar;
    std::string bgAudioName;
    float bgPosY = 0;
    engine::Ref<engine::GameObject> headColl;
    std::vector<std::string> footAudioNames = {"dino_duck_step1", "dino_duck_step2",
                                               "dino_duck_step3", "dino_duck_step4"};

    dinCtr _DinState() const { return _dinState; }
    // Changes the mode alone: the running state, clip and timers go on as they are.
    void _DinState(dinCtr value) { _dinState = value; }
    dinSkelet _DinAnim() const { return _dinAnim; }
    void _DinAnim(dinSkelet value);
    dinDir _DinDir() const { return _dinDir; }
    void _DinDir(dinDir value);

    int control_state_value() const override { return static_cast<int>(_dinState); }
    int camera_control_value() const override { return static_cast<int>(dinCtr::cameraCtr); }
    void set_control(Control who) override {
        _DinState(control_value(who, dinCtr::plyerCtr, dinCtr::systemCtr, dinCtr::cameraCtr));
    }

    void on_start() override;
    void on_physics_step() override;

    void FingerUpIdle();
    void IdleLongAnim();
    void SwimLongAnim();
    void LandIdleLongAnim();

    // The clip each animation state plays, in the water or on land: the one place they are named.
    static const char* clip_of(dinSkelet value, bool isLand);

  protected:
    void FingerDown(int finger, engine::Vec2 screen_px) override;
    void FingerUp(int finger, engine::Vec2 screen_px) override;

  private:
    void follow_height_ambience();
    void SwimStep();
    void IdleStep();
    void enter_idle();
    void enter_swim();
};

}  // namespace dinosea
