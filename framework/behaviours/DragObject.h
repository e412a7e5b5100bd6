#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace dinosea {

// A piece that moves with the finger that pressed it: the finger's ray is met with a plane
// facing the touch camera through the point first touched, and the object follows that plane
// point along its own axes, scaled per axis by `_DragScale` (0 locks an axis). Only the finger
// that pressed drags; others are ignored until it lifts.
class DragObject : public engine::Component {
  public:
    engine::Vec2 _DragScale{1, 1};
    engine::Vec3 _CurrentPos;

    void on_create() override;
    void on_enable() override;
    void on_disable() override;

    // Press notifications: true when the finger goes down, false when it lifts.
    virtual void OnPress(bool pressed);
    // Drag notifications; the movement in pixels is not used, the plane point is.
    virtual void OnDrag(engine::Vec2 delta);

    bool IsPressed() const { return m_Pressed; }

  protected:
    // Steps shared by every drag: the world offset this notification moves the object by, or
    // false when the notification is not this piece's to take.
    bool DragOffset(engine::Vec3& offset);

    engine::Transform* m_Transform = nullptr;

  private:
    engine::Vec3 m_PlanePoint;  // the plane faces the camera, so a point on it defines it
    bool m_Started = false;
    bool m_Pressed = false;
    engine::Vec3 m_LastPos;
    int m_TouchID = -1;
};

}  // namespace dinosea
