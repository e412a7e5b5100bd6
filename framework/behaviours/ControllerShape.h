#pragma once

namespace engine {
class GameObject;
}

namespace dinosea {

// What the rest of the game reads of a steered character, whatever its kind: who drives it
// (the numeric control state, 0 always being the child's finger), which value means "the
// camera holds still", and its current signed forward speed. The level camera and the level
// frames talk to the seven character controllers only through this.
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
};

}  // namespace dinosea
