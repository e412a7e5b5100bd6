#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

// A beach plant that bends and sheds its leaves when the turtle pushes through it, and stands
// again with its leaves back once it has been out of view.
class GrassDropLeap : public engine::Component {
  public:
    bool isEnter = false;
    bool isVisi = false;
    engine::Ref<engine::GameObject> leap1;
    engine::Ref<engine::GameObject> leap2;
    engine::Ref<engine::GameObject> initParent;
    engine::Vec3 initPos;
    float initZ = 0;
    float scaleX = 1;
    std::vector<engine::Vec2> initChildPos;
    engine::Vec3 initLeap2Pos;
    float offsetX = 0;

    void on_start() override;
    void on_trigger_enter(engine::Collider& other) override;

    engine::Routine DropAnim();
    void Reset();

  private:
    std::vector<engine::GameObject*> Leaves() const;
    // The full scale the plant stands at, fractions and y included.
    engine::Vec3 init_scale_{1, 1, 1};
};

}  // namespace dinosea
