#pragma once

#include "framework/behaviours/DragObject.h"

namespace dinosea {

// A dragged piece that stays inside an area of `_MoveRange` around `_CenterPos`. The limits
// say how far a camera-sized window may travel inside that area: on an axis where the area is
// no larger than the screen the piece cannot move at all. `_Side` starts it against one edge.
class DragRangeObject : public DragObject {
  public:
    enum class Side { Center = 0, Left = 1, Right = 2 };

    Side _Side = Side::Center;
    engine::Vec2 _MoveRange;
    engine::Vec2 _FixCenter;
    engine::Vec3 _CenterPos;

    void on_enable() override;
    void OnDrag(engine::Vec2 delta) override;

    // Back to the local position recorded when it was enabled.
    void RePos();

  private:
    void SetUpRange();

    engine::Vec2 m_XMoveRange;
    engine::Vec2 m_YMoveRange;
    engine::Vec3 m_Pos;
    engine::Vec3 m_RePos;
    bool m_SideApplied = false;
};

}  // namespace dinosea
