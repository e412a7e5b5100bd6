#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace dinosea {

class SeaTurtleCtr;
class TweenPathValue;

// A fast ocean current: the turtle swimming into it is drawn to the next point of the current
// ahead of it, shrinks a little, rides the rest of the current and is let go at its end. The
// current's solid edges push the turtle away.
class OreanCurrent : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> ipathPos;
    engine::Ref<TweenPathValue> tweenPath;
    bool isEnter = false;
    float enterTime = 0;
    engine::Ref<SeaTurtleCtr> seaState;
    engine::Vec2 movePoint;
    int pathI = 0;

    void on_trigger_enter(engine::Collider& other) override;
    void on_contact_begin(const engine::Contact& contact) override;

    engine::Routine EnterOrean();

  private:
    // Fills the path with the points ahead of the rider; false when none is ahead.
    bool BuildPathAhead(float riderX);
};

}  // namespace dinosea
