/*
 * Works out on enabling, from the main camera's view size, how far the piece may move, then holds
 * each drag inside those limits. The limits stay as computed until the piece is enabled again,
 * even if the camera's size changes meanwhile.
 */
#include "framework/behaviours/DragRangeObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace dinosea {

void DragRangeObject::on_enable() {
    DragObject::on_enable();
    SetUpRange();
}

void DragRangeObject::SetUpRange() {
    engine::Camera* camera = engine::Camera::main();
    // Without a main camera the view counts as zero, so the limits span the whole of `_MoveRange`.
    float height = 0, width = 0;
    if (camera) {
        if (!camera->orthographic) engine::Log::warning("Main camera is not orthographic camera!");
        height = 2 * camera->size;
        width = height * camera->aspect();
    }
    if (_MoveRange.x < width) {
        m_XMoveRange = {_CenterPos.x, _CenterPos.x};
    } else {
        // Half the surplus is the travel each way: an area 30 wide and a view 20 wide allow 5
        // either side of the centre.
        float h = (_MoveRange.x - width) / 2;
        // The start against an edge is taken once, so enabling again does not drift the piece.
        if (_Side != Side::Center && !m_SideApplied) {
            engine::Vec3 p = transform().position();
            transform().set_position({p.x + (_Side == Side::Right ? -h : h), p.y, 0});
            m_SideApplied = true;
        }
        m_XMoveRange = {_CenterPos.x - h, _CenterPos.x + h};
    }
    if (_MoveRange.y < height) {
        m_YMoveRange = {_CenterPos.y, _CenterPos.y};
    } else {
        float v = (_MoveRange.y - height) / 2;
        m_YMoveRange = {_CenterPos.y - v, _CenterPos.y + v};
    }
    m_Pos = transform().position();
    // Recorded after any start shift, so `RePos` returns to the shifted place.
    m_RePos = transform().local_position();
}

void DragRangeObject::OnDrag(engine::Vec2 /*delta*/) {
    engine::Vec3 offset;
    if (!DragOffset(offset)) return;
    m_Pos = transform().position() + offset;
    // Clamping the position rather than the offset also brings in a piece that began outside the
    // limits, on its first drag.
    m_Pos.x = engine::clamp(m_Pos.x, m_XMoveRange.x, m_XMoveRange.y);
    m_Pos.y = engine::clamp(m_Pos.y, m_YMoveRange.x, m_YMoveRange.y);
    transform().set_position(m_Pos);
}

void DragRangeObject::RePos() {
    transform().set_local_position(m_RePos);
}

using DragSide = DragRangeObject::Side;
ENGINE_ENUM(DragSide, {"Center", DragSide::Center}, {"Left", DragSide::Left},
            {"Right", DragSide::Right});

ENGINE_COMPONENT(DragRangeObject) {
    t.base<DragObject>();
    t.field("_Side", &DragRangeObject::_Side);
    t.field("_MoveRange", &DragRangeObject::_MoveRange);
    t.field("_FixCenter", &DragRangeObject::_FixCenter);
    t.field("_CenterPos", &DragRangeObject::_CenterPos);
    t.method("RePos", &DragRangeObject::RePos);
}

}  // namespace dinosea
