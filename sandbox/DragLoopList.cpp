/*
 * Drags dragTargetObj sideways after a finger and lets it coast once the finger lifts. The press
 * handlers only switch the flags and record the grip, while on_frame does the moving. Both phases
 * ease towards targetPos, which is recomputed while pressed and keeps its last value during the
 * coasting.
 */
#include "sandbox/DragLoopList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/TapListener.h"
#include "sandbox/SandFinger.h"

namespace dinosea {

using engine::Vec2;
using engine::Vec3;

namespace {
constexpr float kMaxLead = 10;
}

void DragLoopList::on_start() {
    engine::TapListener::get(game_object())
        .on_press.add(this, [this](engine::GameObject&, bool down) {
            if (down)
                StripPressDown();
            else
                StripPressUp();
        });
}

void DragLoopList::StripPressDown() {
    if (isPressDown || !dragTargetObj) return;  // one press, however many sources report it
    isPressDown = true;
    isBuffer = false;
    fingerStartPos = SandFinger::WorldPos();
    Vec3 c = dragTargetObj->transform().position();
    // Keeps the grip point, so the strip doesn't jump to centre on the finger: gripped at 3 with
    // its centre at 1, it aims for 3 when the finger reaches 5.
    fingerOffset = fingerStartPos - Vec2{c.x, c.y};
}

void DragLoopList::StripPressUp() {
    if (!isPressDown) return;
    isPressDown = false;
    isBuffer = true;
    bufferDir = {};
}

void DragLoopList::MoveTowardsTarget(float rate) {
    Vec3 c = dragTargetObj->transform().position();
    // At most 1, so a high speed or a long frame lands on the target and not beyond it.
    const float k = std::clamp(rate * engine::Time::delta(), 0.0f, 1.0f);
    dragTargetObj->transform().set_position({c.x + (targetPos.x - c.x) * k, c.y, c.z});
}

void DragLoopList::on_frame() {
    if (!dragTargetObj) return;
    if (isPressDown) {
        // A second finger pauses the strip without ending the press.
        if (SandFinger::Count() > 1) return;
        fingerWordPos = SandFinger::WorldPos();
        const float cx = dragTargetObj->transform().position().x;
        targetPos = fingerWordPos - fingerOffset;
        // With the strip at 0, a finger asking for 25 yields a target of 10, which also bounds how
        // far it can coast after release.
        targetPos.x = std::clamp(targetPos.x, cx - kMaxLead, cx + kMaxLead);
        MoveTowardsTarget(dragMoveSpeed);
        Vec3 c = dragTargetObj->transform().position();
        bufferDir = targetPos - Vec2{c.x, c.y};
    } else if (isBuffer) {
        // Checked before the move, so one last small step follows. Coasting runs at half the drag
        // speed.
        if (std::abs(targetPos.x - dragTargetObj->transform().position().x) < 0.1f)
            isBuffer = false;
        MoveTowardsTarget(dragMoveSpeed * 0.5f);
    }
}

ENGINE_COMPONENT(DragLoopList) {
    t.field("dragTargetObj", &DragLoopList::dragTargetObj);
    t.field("dragMoveSpeed", &DragLoopList::dragMoveSpeed);
    t.field("isPressDown", &DragLoopList::isPressDown);
    t.field("isBuffer", &DragLoopList::isBuffer);
}

}  // namespace dinosea
