#pragma once

#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "levels/common/CloseUpFrame.h"

namespace dinosea {

class AcalephSwimming;
class CameraFollowTarget;

// A smoking vent on the sea floor. Its smoke slows the jellyfish until the child has once opened
// it; a tap on it fades into the feeding close-up, which the back button, or the ninth piece
// eaten, fades out of again.
class VolcanoSmoke : public engine::Component {
  public:
    engine::Ref<engine::SkeletonAnimation> birthSkelet;
    engine::Ref<AcalephSwimming> acalephState;
    std::vector<engine::Ref<engine::ParticleSystem>> smokePar;
    engine::Ref<CameraFollowTarget> cam;
    engine::Ref<engine::GameObject> bgObj;
    engine::Ref<engine::GameObject> backBtn;
    engine::Ref<engine::GameObject> uiRoot;
    engine::Ref<engine::GameObject> hole;
    bool isEnter = false;
    bool isExist = false;
    bool isAudioPlayer = false;
    bool isEnd = false;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    engine::Routine EnterMult();
    engine::Routine QuitMult();

  private:
    engine::GameObject* camera();
    engine::Vec2 CloseUpView();
    close_up::Stage stage();
    void Smoke(bool on);
    void VentZone(bool on);
};

}  // namespace dinosea
