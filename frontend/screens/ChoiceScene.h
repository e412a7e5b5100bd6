#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dinosea {

// One entry of the level-selection map: a creature that idles until tapped, then cheers, locks
// the other entries and loads its scene. The sandbox's entry owns the map's music.
class ChoiceScene : public engine::Component {
  public:
    // The sandbox loads this long after the tap.
    static constexpr float kSandBoxLoadDelay = 0.8f;
    static constexpr float kSmileDelay = 0.4f;

    engine::Ref<engine::SkeletonAnimation> playSkelet;
    std::string happyName;
    std::vector<engine::Ref<engine::GameObject>> othercolls;
    float happyTime = 0;
    std::string sceneName;
    bool isSandBox = false;
    std::vector<std::string> idleLongName;
    bool isClick = false;
    engine::Ref<engine::GameObject> clickShakeObj;
    std::string clickSmileName;

    void on_start() override;
    void IdleAnim();
    void OnClick();

  private:
    static void StopTitleMusic();
    void SetOthersTouchable(bool touchable);
    // Takes the map back to waiting for a tap after a change that could not start.
    void Unlock();
};

}  // namespace dinosea
