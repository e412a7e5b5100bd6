#pragma once

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace dinosea {

// A burrowing worm that peeks out of the sea floor and blinks, ducks into its hole when
// touched or tapped, and comes up again once it has been out of view.
class QiuYinAnim : public engine::Component {
  public:
    std::string upIdle = "up-normal";
    std::string upOther = "up-wink";
    std::string turnUp = "up";
    std::string downIdle = "down-normal";
    std::string downOther = "down-wink";
    std::string turnDown = "down";
    engine::Ref<engine::SkeletonAnimation> qiuyinSkelet;
    bool isEnter = false;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

    void UpIdle();
    void DownIdle();
    bool IsUp() const;

  private:
    void Duck();
    void OnTap();
    void ComeUp();
};

}  // namespace dinosea
