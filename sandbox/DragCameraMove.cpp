/*
 * Eases a camera sideways towards a target and ends the frame by clamping it to climpX. The target
 * comes from a dragged item near a screen edge, from a finger pressing the background, or from the
 * glide that either can leave behind. sliderOffsetDir carries the lag of a drag over into that
 * glide, and isBuffer marks the glide as running. Measure has to set the limits before the first
 * frame, which on_create sees to.
 */
#include "sandbox/DragCameraMove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/ui/TapListener.h"
#include "sandbox/ItemCtr.h"
#include "sandbox/SandFinger.h"

namespace dinosea {

using engine::Vec2;
using engine::Vec3;

void DragCameraMove::on_create() {
    if (!targetMoveObj) {
        if (engine::Camera* camera = engine::Camera::main()) targetMoveObj = &camera->game_object();
    }
    Measure();
}

void DragCameraMove::Measure() {
    camLeftDownX = SandFinger::ScreenToWorld({0, 0}).x;
    camRightUpX = SandFinger::ScreenToWorld({static_cast<float>(engine::Camera::screen_width()),
                                             static_cast<float>(engine::Camera::screen_height())})
                      .x;
    climpHalfX = (camRightUpX - camLeftDownX) / 2;
    // Limits for the camera's centre, not its edges: a view 20 wide gives a half width of 10 and
    // limits of -20 and 20, so the edges stop at ±30. They stay in order, as std::clamp needs,
    // while the view is no wider than 60.
    climpX = {climpHalfX - kSeaHalfWidth, kSeaHalfWidth - climpHalfX};
}

void DragCameraMove::on_start() {
    engine::TapListener::get(game_object())
        .on_press.add(this, [this](engine::GameObject&, bool down) {
            if (down)
                OnPressDown();
            else
                OnPressUp();
        });
}

void DragCameraMove::on_destroy() {
    followed_ = nullptr;
}

Vec3 DragCameraMove::Camera() const {
    return targetMoveObj ? targetMoveObj->transform().position() : Vec3{};
}

void DragCameraMove::MoveCameraTowards(float x, float rate) {
    if (!targetMoveObj) return;
    Vec3 c = Camera();
    // The share of the remaining distance covered this frame: rate 3 at 0.02 seconds gives 6
    // percent. The cap at 1 stops a long frame from overshooting.
    const float k = std::clamp(rate * engine::Time::delta(), 0.0f, 1.0f);
    targetMoveObj->transform().set_position({c.x + (x - c.x) * k, c.y, c.z});
}

void DragCameraMove::OnPressDown() {
    isPressDown = true;
    isBuffer = false;
    sliderOffsetDir = {};
    fingerStartPos = SandFinger::WorldPos();
    Vec3 c = Camera();
    targetStartPos = {c.x, c.y};
}

void DragCameraMove::OnPressUp() {
    if (!isPressDown) return;
    isPressDown = false;
    fingerOffset = {};
    // Only a release with the target more than 10 ahead glides on, and then by half of that: a lag
    // of 16 gives 8 more units.
    if (std::abs(sliderOffsetDir.x) > 10) {
        isBuffer = true;
        Vec3 c = Camera();
        targetPos = {c.x + 0.5f * sliderOffsetDir.x, c.y};
    }
    sliderOffsetDir = {};
}

void DragCameraMove::DragItemMoveMargin(ItemCtr* item) {
    sliderOffsetDir = {};
    isDragItem = true;
    followed_ = item;
    // Half the half-width is the least margin. With a half width of 10, an item taken 2 from the
    // centre gets 5, one taken at 8 gets 8, so picking it up near the edge doesn't scroll at once.
    dragItemOffsetX = std::max(std::abs(SandFinger::WorldPos().x - Camera().x), climpHalfX * 0.5f);
}

// A null item ends the following whichever item is held.
void DragCameraMove::UnDragItemMove(ItemCtr* item) {
    // Another item leaving the tank must not stop the following of the one in the hand.
    if (item && followed_ && followed_.get() != item) return;
    isDragItem = false;
    followed_ = nullptr;
}

bool DragCameraMove::FollowItem() {
    // The reference empties when the item is gone, which ends the following without a call to
    // UnDragItemMove.
    if (!followed_) isDragItem = false;
    if (!isDragItem) return true;
    // False makes on_frame skip the rest of the frame, so the camera holds still under several
    // fingers.
    if (SandFinger::Count() > 1) return false;
    fingerWordDownPos = SandFinger::WorldPos();
    const Vec2 f = fingerWordDownPos;
    const Vec3 c = Camera();
    if (f.x < c.x - dragItemOffsetX) {
        isBuffer = false;
        // Puts the finger back on the margin: camera at 0, margin 5 and finger at -7 give a target
        // of -2.
        targetPos = f + Vec2{dragItemOffsetX, 0};
        MoveCameraTowards(targetPos.x, 3);
        // Keeps the largest lead reached on this side, for the glide below.
        if (targetPos.x - c.x < sliderOffsetDir.x) sliderOffsetDir = targetPos - Vec2{c.x, c.y};
    } else if (f.x > c.x + dragItemOffsetX) {
        isBuffer = false;
        targetPos = f - Vec2{dragItemOffsetX, 0};
        MoveCameraTowards(targetPos.x, 3);
        if (targetPos.x - c.x > sliderOffsetDir.x) sliderOffsetDir = targetPos - Vec2{c.x, c.y};
    } else if (std::abs(sliderOffsetDir.x) > 1) {
        // Back inside the margins, the camera glides on by twice the kept lead, so -2 gives 4
        // units to the left. Zeroing the lead makes this happen once per excursion.
        targetPos = {c.x + 2 * sliderOffsetDir.x, c.y};
        isBuffer = true;
        sliderOffsetDir = {};
    }
    return true;
}

void DragCameraMove::PanStep() {
    const Vec2 f = SandFinger::WorldPos();
    fingerOffset = f - fingerStartPos;
    // One unit of finger movement to the right aims the camera 10 units left of its start; the low
    // rate of 1 turns this into a lagging pan.
    targetPos = targetStartPos - fingerOffset * 10;
    MoveCameraTowards(targetPos.x, 1);
    const Vec3 c = Camera();
    // Taken after the move, so it holds the lag still open, which OnPressUp tests.
    sliderOffsetDir = targetPos - Vec2{c.x, c.y};
}

void DragCameraMove::EdgeSpring() {
    const float x = Camera().x;
    // Rest positions lie 4 inside the limits: with a limit of 20, a camera left at 19 eases back
    // to 16. Any glide is cancelled, as it would pull against the spring.
    if (x > climpX.y - 4) {
        isBuffer = false;
        MoveCameraTowards(climpX.y - 4, 3);
    } else if (x < climpX.x + 4) {
        isBuffer = false;
        MoveCameraTowards(climpX.x + 4, 3);
    }
}

void DragCameraMove::on_frame() {
    if (!targetMoveObj) return;
    if (!FollowItem()) return;
    if (isPressDown)
        PanStep();
    else
        EdgeSpring();
    if (isBuffer) {
        if (std::abs(Camera().x - targetPos.x) < 0.1f) isBuffer = false;
        MoveCameraTowards(targetPos.x, 2.5f);
    }
    Vec3 c = Camera();
    // Comes last, so it bounds whatever the steps above did.
    const float clamped = std::clamp(c.x, climpX.x, climpX.y);
    if (clamped != c.x) targetMoveObj->transform().set_position({clamped, c.y, c.z});
}

ENGINE_COMPONENT(DragCameraMove) {
    t.field("camLeftDownX", &DragCameraMove::camLeftDownX);
    t.field("camRightUpX", &DragCameraMove::camRightUpX);
    t.field("climpX", &DragCameraMove::climpX);
    t.field("climpHalfX", &DragCameraMove::climpHalfX);
    t.field("targetMoveObj", &DragCameraMove::targetMoveObj);
    t.field("isPressDown", &DragCameraMove::isPressDown);
    t.field("isBuffer", &DragCameraMove::isBuffer);
    t.field("isDragItem", &DragCameraMove::isDragItem);
    t.field("dragItemOffsetX", &DragCameraMove::dragItemOffsetX);
}

}  // namespace dinosea
