#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace dinosea {

// Scrolls the shown item strip sideways under the finger, with a lag, and lets it glide on at
// half the rate after the release.
class DragLoopList : public engine::Component {
  public:
    engine::Ref<engine::GameObject> dragTargetObj;
    engine::Vec2 fingerWordPos;
    engine::Vec2 fingerStartPos;
    engine::Vec2 fingerOffset;
    engine::Vec2 targetPos;
    engine::Vec2 bufferDir;
    float dragMoveSpeed = 10;
    bool isPressDown = false;
    bool isBuffer = false;

    void on_start() override;
    void on_frame() override;
    void StripPressDown();
    void StripPressUp();

  private:
    void MoveTowardsTarget(float rate);
};

}  // namespace dinosea
