#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace dinosea {

class ItemCtr;

// Pans the sandbox camera over the 60-unit-wide sea: it follows a finger on the background
// with a lag, glides on after a flick, springs back from the ends and never shows past
// x = ±30. While an item is dragged it follows that item near the screen's edges.
class DragCameraMove : public engine::Component {
  public:
    static constexpr float kSeaHalfWidth = 30;

    float camLeftDownX = 0;
    float camRightUpX = 0;
    engine::Vec2 climpX;
    float climpHalfX = 0;
    engine::Ref<engine::GameObject> targetMoveObj;
    engine::Vec2 fingerWordDownPos;
    engine::Vec2 fingerOffset;
    engine::Vec2 fingerStartPos;
    engine::Vec2 targetStartPos;
    engine::Vec2 targetPos;
    engine::Vec2 sliderOffsetDir;
    bool isPressDown = false;
    bool isBuffer = false;
    bool isDragItem = false;
    float dragItemOffsetX = 0;

    void on_create() override;
    void on_start() override;
    void on_frame() override;
    void on_destroy() override;

    void OnPressDown();
    void OnPressUp();
    // Starts following `item` near the edges; only that item's end stops it.
    void DragItemMoveMargin(ItemCtr* item);
    void UnDragItemMove(ItemCtr* item);
    // Works out the view's width and the camera's limits from the screen.
    void Measure();

  private:
    engine::Vec3 Camera() const;
    void MoveCameraTowards(float x, float rate);
    bool FollowItem();
    void PanStep();
    void EdgeSpring();

    engine::Ref<ItemCtr> followed_;
};

}  // namespace dinosea
