#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace dinosea {

// What the rest of the game reads of a steered character, whatever its kind: who drives it
// (the numeric control state, 0 always being the child's finger), which value means "the
// camera holds still", and its current signed forward speed. The level camera and the level
// frames talk to the seven character controllers only through this.
//
// A controller derives from engine::Component and from this class, and implements the five
// calls below with its own control-state numbers. Scene data then names the controller as a
// component reference (the camera's `controller`), and readers find this shape
// by a dynamic_cast of that component. The crocodile controller, which level scripts reach as a
// single instance rather than by reference, also calls PublishCrocodile(this) when it is created.
class ControllerShape {
  public:
    virtual ~ControllerShape() = default;

    // The control state as its number (the values are binding per controller).
    virtual int control_state_value() const = 0;
    // The number of the control state in which the level camera stands still.
    virtual int camera_control_value() const = 0;
    bool under_camera_control() const { return control_state_value() == camera_control_value(); }

    // Current forward speed in units per second (the controllers' `tempSpeed`).
    virtual float temp_speed() const = 0;
    virtual void set_temp_speed(float speed) = 0;

    // The character's own object (its rotation tells a turning character's heading).
    virtual engine::GameObject* controlled_object() = 0;

    // The shape of a component named in data, or null when it is none (or gone).
    static ControllerShape* Of(engine::Component* component) {
        return dynamic_cast<ControllerShape*>(component);
    }

    // The crocodile's single live controller; it reads null once that controller is destroyed.
    static void PublishCrocodile(engine::Component* controller) { crocodile_slot() = controller; }
    static ControllerShape* Crocodile() { return Of(crocodile_slot().get()); }

  private:
    static engine::Ref<engine::Component>& crocodile_slot() {
        static engine::Ref<engine::Component> slot;
        return slot;
    }
};

}  // namespace dinosea
