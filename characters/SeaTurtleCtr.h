/*
 * Declares a controller that keeps animation, control state and facing as three separate enums and
 * plugs them into the shared steering base. A driver is chosen through set_control, which turns
 * the common player, system and camera roles into the turtle's own values; under_player_control in
 * the base then reads the result back through control_state_value. Speed and heading limits are
 * exposed as pointers to the fields, so there is one copy of each number. The setters for
 * animation and facing are defined out of line, while the control state is a plain store.
 */
#pragma once

#include <string>
#include <vector>

#include "characters/SteeredCharacter.h"
#include "engine/core/FieldCodec.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace dinosea {

// The sea turtle: swims after the finger in the water, crawls towards the touched side on the
// beach leaving footprints, and takes tap bursts while the shark chases it.
class SeaTurtleCtr : public SteeredCharacter {
  public:
    enum class seaTurtleAnim {
        idle = 0,
        swimming = 1,
        happySwim = 2,
        eatSwim = 3,
        surpriseSwim = 4,
        landIdle = 5,
        landWalk = 6,
        bited = 7,
        swimQuick = 8,
        drop1 = 9,
        drop2 = 10,
        drop3 = 11,
        eat = 12,
        upWater1 = 13,
        upWater2 = 14,
        upWater3 = 15,
        downWater = 16,
        dropLand = 17,
        upLand = 18,
        landHappy = 19,
        swimNoMove = 20,
    };
    // The player value has to stay 0, because under_player_control in the base compares
    // control_state_value with 0.
    enum class seaTurtleState { playerStr = 0, systemStr = 1, camerCtr = 2 };
    enum class seaDir { right = 0, left = 1 };

    seaTurtleAnim _seaTurtleAnim = seaTurtleAnim::idle;
    seaTurtleState _seaTurtleState = seaTurtleState::playerStr;
    seaDir _seaDir = seaDir::right;
    engine::Ref<engine::SkeletonAnimation> seaTurtleSkelet;
    std::vector<std::string> swimOtherName = {"youyong_youxian", "youyong_youxian_zhayan"};
    std::vector<std::string> idleOtherName = {"youyong_idle", "youyong_idle_zhayan"};
    float moveSpeed = 5;
    engine::Ref<engine::GameObject> rightRotePos;
    // These limits have three components, while the bounds in the base's SwimStep are Vec2.
    engine::Vec3 confirmeY{-1000, 1000, 0};
    engine::Vec3 confimeX{-1000, 1000, 0};
    float ScaleX = 1;
    engine::Ref<engine::Body> turtleRigi;
    engine::Ref<engine::GameObject> footColl;
    engine::Ref<engine::Collider> swimColl;
    float initIdleRoteZ = 0;
    bool isLand = false;
    std::vector<engine::Ref<engine::ParticleSystem>> swimPar;
    engine::Vec2 climpRoteZ{-60, 60};
    float speedLand = 1;
    bool isCollEnter = false;
    engine::Prefab footprint;
    engine::Ref<engine::GameObject> frontPos;
    engine::Ref<engine::GameObject> rearPos;
    std::vector<engine::Ref<engine::GameObject>> printList;
    engine::Ref<engine::GameObject> headColl;

    seaTurtleAnim _SeaTurtleAnim() const { return _seaTurtleAnim; }
    void _SeaTurtleAnim(seaTurtleAnim value);
    seaTurtleState _SeaTurtleState() const { return _seaTurtleState; }
    void _SeaTurtleState(seaTurtleState value) { _seaTurtleState = value; }
    seaDir _SeaDir() const { return _seaDir; }
    void _SeaDir(seaDir value);

    int control_state_value() const override { return static_cast<int>(_seaTurtleState); }
    int camera_control_value() const override { return static_cast<int>(seaTurtleState::camerCtr); }
    // The values go in as player, system, camera. Control::system, for example, comes back from
    // control_value as systemStr and is stored as 1.
    void set_control(Control who) override {
        _SeaTurtleState(control_value(who, seaTurtleState::playerStr, seaTurtleState::systemStr,
                                      seaTurtleState::camerCtr));
    }
    // A write through this pointer changes moveSpeed itself, and the pointer is valid only while
    // the component lives.
    float* top_speed() override { return &moveSpeed; }
    engine::Vec2* chase_heading_bounds() override { return &climpRoteZ; }

    void on_start() override;
    void on_physics_step() override;

    void FingerUpIdle();
    void IdleOtherAnim();
    void SwimOtherAnim();

  protected:
    void FingerDown(int finger, engine::Vec2 screen_px) override;
    void FingerUp(int finger, engine::Vec2 screen_px) override;

  private:
    void SwimStep();
    void IdleStep();
    void on_foot(const std::string& key);
    void leave_footprint(engine::GameObject* at, float scale);
    void slow_to_stop(float seconds);
};

}  // namespace dinosea
