#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class b2Body;
class b2Joint;
class b2World;

namespace engine {

class Body;
class PhysicsWorld;
template <class T>
class TypeBuilder;

// Links the Body on its own object to `connected_body`, or to a fixed world point without
// one. Once the reaction force passes `break_force` the joint is removed, its break handlers
// are told, and the component is destroyed.
class Joint : public Component {
  public:
    ~Joint() override;

    Body* connected_body() const { return connected_.get(); }
    void set_connected_body(Body* body);
    // In the own body's local space.
    Vec2 anchor() const { return anchor_; }
    void set_anchor(Vec2 anchor);
    // In the connected body's local space, or a world point without a connected body.
    Vec2 connected_anchor() const { return connected_anchor_; }
    void set_connected_anchor(Vec2 anchor);
    float break_force() const { return break_force_; }
    void set_break_force(float force) { break_force_ = force; }
    bool collide_connected() const { return collide_connected_; }
    // Reaction force of the last step.
    float reaction_force() const { return last_force_; }
    bool broken() const { return broken_; }

    using BreakHandler = std::function<void(Joint& joint, float force)>;
    void add_break_handler(BreakHandler handler) { break_handlers_.push_back(std::move(handler)); }

    static void describe(TypeBuilder<Joint>& t);
    void on_enable() override;
    void on_disable() override;

  protected:
    virtual b2Joint* make(b2World& world, b2Body* own, b2Body* other) const = 0;
    // Changed settings take effect by remaking the joint before the next step.
    void remake();
    b2Joint* box2d_joint() const { return joint_; }

  private:
    friend class PhysicsWorld;

    Ref<Body> connected_;
    Vec2 anchor_;
    Vec2 connected_anchor_;
    float break_force_ = std::numeric_limits<float>::infinity();
    bool collide_connected_ = false;

    b2Joint* joint_ = nullptr;
    bool registered_ = false;
    bool broken_ = false;
    float last_force_ = 0;
    std::vector<BreakHandler> break_handlers_;
};

}  // namespace engine
