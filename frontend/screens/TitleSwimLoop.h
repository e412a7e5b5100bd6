#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

namespace dinosea {

// The title's swimming hero: starts the title music, places itself and the background, shows
// and speaks the game's name in the player's language, arms the play button once the voice is
// over, and swims on for ever, drifting up and down between two depths.
class TitleSwimLoop : public engine::Component {
  public:
    static constexpr const char* kSwimUp = "youyong_baidong_shang";
    static constexpr const char* kSwimDown = "youyong_baidong_xia";
    static constexpr float kTopY = -2;          // the up stroke stops above this
    static constexpr float kBottomY = -5.5f;    // the down stroke stops below this
    static constexpr float kPickBottomY = -5;   // no down stroke is picked below this
    static constexpr float kSpeedStep = 0.02f;  // forward speed change per physics step

    engine::Ref<engine::SkeletonAnimation> skelet;
    float swimSpeed = 3;
    std::vector<std::string> swimName;
    std::vector<float> iniPosX;
    engine::Ref<engine::GameObject> cam;
    engine::Ref<engine::GameObject> btn;
    std::vector<engine::Ref<engine::SkeletonAnimation>> language;  // [0] English, [1] Chinese
    bool isClickBtn = false;
    float clikTime = 0;
    float speedY = 0;
    engine::Ref<engine::ParticleSystem> par;
    engine::Ref<engine::ParticleSystem> par1;
    engine::Ref<engine::GameObject> deleteBoxCollider;
    std::vector<engine::Ref<engine::GameObject>> bgScrene;
    float targetSpeed = 3;
    std::string randName;
    bool isPlayPar = false;

    void on_start() override;
    void on_physics_step() override;
    void on_late_frame() override;

    void OnPlayClick();
    // Queues another swim stroke that keeps the hero between its depths.
    void RandomSkelet();

  private:
    void StartMusic();
    void PlaceAtRandomStart();
    void ShowTitleForLanguage();
    void FollowWithCamera();
    void PlayNextParticles();
    engine::Routine IE_Button();
};

}  // namespace dinosea
