#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace dinosea {

// A cloud that drifts along its own x across a band around the camera, `_MoveWidth` wide at
// 4:3 and wider on wider screens. Leaving the band on one side it comes back in on the other
// at a random height, speed and size, and now and then only after a 3 s pause.
class CloudSmartMove : public engine::Component {
  public:
    float _MoveWidth = 80;
    float _MinSpeed = 0.1f;
    float _MaxSpeed = 0.5f;
    float m_Speed = 0;
    float m_Y = 0;
    bool m_HideFlag = false;

    void on_start() override;
    void on_physics_step() override;

  private:
    enum class Edge { Left, Right };
    void PlaceAt(Edge edge);
    void Redraw();
    void Reappear(Edge edge);
    void SetShown(bool shown);

    engine::Ref<engine::GameObject> m_Camera;
    engine::Vec3 m_AuthoredScale{1, 1, 1};
};

}  // namespace dinosea
