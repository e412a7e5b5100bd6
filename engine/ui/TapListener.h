#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/HandlerList.h"

namespace engine {

class GameObject;

// Taps, presses and drags on its object, which needs a widget that takes touches or a world
// collider the touch picker finds. Handlers receive the object and run in the order added.
// A press goes to the object the finger went down on until it lifts; a click needs the finger
// to lift on that same object without having moved past the drag threshold. Touches are
// dispatched on real time, so they keep working while the game is paused.
class TapListener : public Component {
  public:
    // The object's listener, added if it has none.
    static TapListener& get(GameObject& object);

    HandlerList<GameObject&> on_click;
    HandlerList<GameObject&, bool> on_press;  // true when the finger goes down
    HandlerList<GameObject&, Vec2> on_drag;   // movement in screen pixels since the last drag

    TapListener();
};

}  // namespace engine
