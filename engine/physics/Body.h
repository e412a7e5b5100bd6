#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld;
template <class T>
class TypeBuilder;

enum class BodyType { dynamic, kinematic, fixed };

// Force: applied over the next world step (impulse = force x step). Impulse: at once.
enum class ForceMode { force, impulse };

// Bit flags; a frozen body stays dynamic, so it still touches and triggers everything.
enum class Constraints : int {
    none = 0,
    freeze_x = 1,
    freeze_y = 2,
    freeze_position = 3,
    freeze_rotation = 4,
    freeze_all = 7,
};
constexpr bool has_flag(Constraints set, Constraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A rigid body: its object's transform follows the simulation, and writes to the transform
// teleport it. Angles are in degrees, angular velocities in degrees per second.
class Body : public Component {
  public:
    ~Body() override;

    BodyType body_type() const { return type_; }
    void set_body_type(BodyType type);
    // A body that is not simulated is out of the world, like a disabled one.
    bool simulated() const { return simulated_; }
    void set_simulated(bool simulated);

    // The mass from the colliders' densities unless set here.
    float mass() const;
    void set_mass(float mass);
    float linear_drag() const { return linear_drag_; }
    void set_linear_drag(float drag);
    float angular_drag() const { return angular_drag_; }
    void set_angular_drag(float drag);
    float gravity_scale() const { return gravity_scale_; }
    void set_gravity_scale(float scale);

    Vec2 velocity() const;
    void set_velocity(Vec2 velocity);
    float angular_velocity() const;
    void set_angular_velocity(float degrees_per_second);
    Constraints constraints() const { return constraints_; }
    void set_constraints(Constraints constraints);

    bool is_sleeping() const;
    void sleep();

    Vec2 position() const;
    float rotation() const;
    // Velocity of the body's material at a world point.
    Vec2 point_velocity(Vec2 world_point) const;

    void add_force(Vec2 force, ForceMode mode = ForceMode::force);
    void add_force_at(Vec2 force, Vec2 world_point, ForceMode mode = ForceMode::force);
    // In degree-based units: a torque of T changes the angular velocity by T / inertia deg/s
    // per second.
    void add_torque(float torque, ForceMode mode = ForceMode::force);
    // Moves a kinematic body to `position` over the next step, touching what lies on the way.
    void move_position(Vec2 position);

    static void describe(TypeBuilder<Body>& t);

    void on_enable() override;
    void on_disable() override;

  private:
    friend class PhysicsWorld;

    void apply_settings();
    void apply_mass();
    float box2d_gravity_scale() const;

    BodyType type_ = BodyType::dynamic;
    bool simulated_ = true;
    float mass_ = 1;
    bool auto_mass_ = true;
    float linear_drag_ = 0;
    float angular_drag_ = 0;
    float gravity_scale_ = 1;
    Constraints constraints_ = Constraints::none;
    Vec2 velocity_;
    float angular_velocity_ = 0;

    // Run-time state kept by PhysicsWorld.
    b2Body* b2_body_ = nullptr;
    std::uint64_t written_version_ = ~0ull;
    // The version just before the last write-back, when nothing else had moved the object
    // since the write before; colliders that saw it know only the pose changed.
    std::uint64_t rewritten_from_ = ~0ull;
    Vec2 frozen_position_;
    bool move_pending_ = false;
    Vec2 move_target_;
};

}  // namespace engine
