#pragma once

#include <optional>
#include <string>
#include <vector>

#include "characters/SteeredCharacter.h"
#include "engine/core/FieldCodec.h"

namespace dinosea {

// The hero of the land-only part: runs towards the touched side until the finger lifts, stands
// while a wall blocks it, and leaves fading footprints while crossing a puddle of ink.
class DinLandCtr : public SteeredCharacter {
  public:
    enum class DinAnimType { walk = 0, idle = 1, wall = 2, walkNoDis = 3, happy = 4 };
    enum class DinDir { left = 0, right = 1 };
    enum class DinCtr { player = 0, system = 1, cameraCtr = 2 };

    engine::Ref<engine::SkeletonAnimation> dinSkelet;
    DinAnimType _dinAnim = DinAnimType::walk;
    DinDir _dinDir = DinDir::left;
    DinCtr _dinCtr = DinCtr::player;
    std::vector<std::string> idleOther = {"huxizhayan", "huxizhayanyanzhuan", "changshijiandengdai",
                                          "changshijiandaiji2"};
    float runSpeed = 4;
    bool isWall = false;
    // The facing a stop blocks while `isWall` is set: a touch towards the other side walks the
    // hero away from it. None: the wall blocks both ways.
    std::optional<DinDir> wallFacing;
    // While true, IdleOther returns at once and no idle variants are queued.
    bool isIdleOther = false;
    engine::Prefab footPint;
    engine::Prefab footPint1;
    engine::Ref<engine::GameObject> foot1;
    engine::Ref<engine::GameObject> foot2;
    engine::Ref<engine::GameObject> ink;
    engine::Ref<engine::GameObject> des;
    bool isFootPoint = false;

    DinAnimType _DinAnim() const { return _dinAnim; }
    void _DinAnim(DinAnimType value);
    DinDir _DinDir() const { return _dinDir; }
    void _DinDir(DinDir value);
    DinCtr _DinCtr() const { return _dinCtr; }
    void _DinCtr(DinCtr value) { _dinCtr = value; }

    int control_state_value() const override { return static_cast<int>(_dinCtr); }
    int camera_control_value() const override { return static_cast<int>(DinCtr::cameraCtr); }
    void set_control(Control who) override {
        _DinCtr(control_value(who, DinCtr::player, DinCtr::system, DinCtr::cameraCtr));
    }

    void on_start() override;
    void on_physics_step() override;

    void IdleUp();
    void IdleOther();

  protected:
    void FingerDown(int finger, engine::Vec2 screen_px) override;
    void FingerUp(int finger, engine::Vec2 screen_px) override;

  private:
    void watch_ink();
    void leave_footprint(const engine::Prefab& print, engine::GameObject* anchor);
};

}  // namespace dinosea
