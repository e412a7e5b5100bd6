#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "levels/common/CleanerStation.h"
#include "levels/common/CloseUpFrame.h"

namespace dinosea {

class SeaTurtleCtr;
class CameraFollowTarget;

// The sea turtle's cleaning station: when the turtle swims in, cleaner fish come to follow it;
// a tap on one opens the close-up behind the white fade, where the child steers the fish over
// the dirt spots; the game is left when every spot is eaten or with the back button.
class EnterPlatform : public engine::Component, public CleanerStation {
  public:
    enum class followType { enter = 0, follow = 1, eatFinsh = 2, backClick = 3 };

    std::vector<engine::Ref<engine::ParticleSystem>> lightPar;
    std::vector<engine::Ref<engine::GameObject>> clearnFish;
    engine::Ref<engine::GameObject> cam;
    engine::Ref<CameraFollowTarget> camFollow;
    engine::Ref<engine::GameObject> backBtn;
    engine::Ref<engine::GameObject> uiRoot;
    engine::Ref<engine::GameObject> clearnShow;
    engine::Ref<engine::GameObject> existColl;
    engine::Vec2 moveTarget;
    engine::Ref<SeaTurtleCtr> seaTurtleState;
    engine::Vec3 initSeaturtlePos;
    followType _followType = followType::enter;
    int fishOderIndex = 0;
    std::vector<engine::Ref<engine::GameObject>> circlr;
    std::vector<engine::Vec3> circleSize;
    std::vector<engine::Vec3> circlePos;
    std::vector<engine::Vec3> toTtwenScale;
    std::vector<engine::Color> initColor;

    followType _FollowType() const { return _followType; }
    void _FollowType(followType value) {
        if (value != _followType) _followType = value;
    }

    void on_start() override;

    engine::Routine EnterScene();
    engine::Routine ExistScene();
    engine::Routine BackPlat();

    // CleanerStation
    void OpenCloseUp() override { start_routine(EnterScene()); }
    void LastSpotEaten() override;
    void CleaningDone() override {
        start_routine(ExistScene());
        _FollowType(followType::eatFinsh);
    }

    // True from the moment the close-up opens until the level is back.
    bool InCloseUp() const { return in_close_up_; }

  private:
    void OnArrive(engine::GameObject& body);
    void OnSwimPast();
    void InitFish(bool from_left);
    cleaner_station::SavedSpots saved_spots();
    void OnBack();
    close_up::Stage stage();
    bool in_close_up_ = false;
    bool leaving_ = false;
};

}  // namespace dinosea
