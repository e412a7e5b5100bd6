#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class b2Body;
class b2Fixture;

namespace engine {

class Body;
class PhysicsWorld;
struct ShapeList;
template <class T>
class TypeBuilder;

// Base of every collision shape. A collider belongs to the nearest Body on its object or an
// ancestor; without one it is static. Its shape follows the object's world scale, mirroring
// included; while either scale axis is near zero it has no shape at all.
class Collider : public Component {
  public:
    ~Collider() override;

    bool is_trigger() const { return is_trigger_; }
    // Ends current overlaps (exit notifications); the new kind's begin at the next step.
    void set_trigger(bool trigger);
    Vec2 offset() const { return offset_; }
    void set_offset(Vec2 offset);
    float friction() const { return friction_; }
    float bounciness() const { return bounciness_; }
    float density() const { return density_; }

    // The body this collider moves with, or null for a static collider.
    Body* attached_body() const;
    // False while it has no shape in the world (disabled, zero scale, body disabled).
    bool in_world() const { return !fixtures_.empty(); }
    bool overlaps_point(Vec2 world_point) const;

    // Authoring fields, registered with the type.
    static void describe(TypeBuilder<Collider>& t);

    void on_enable() override;
    void on_disable() override;
    void on_parent_changed() override;

  protected:
    // Adds this collider's pieces; `to_body` maps the collider's local space into its body's.
    virtual void make_shapes(const Affine2& to_body, ShapeList& out) const = 0;
    // Rebuilds the shape at the next step (for size changes in derived types).
    void shape_changed() { shape_dirty_ = true; }

  private:
    friend class PhysicsWorld;
    friend class RestingPairCache;

    bool is_trigger_ = false;
    Vec2 offset_;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;

    // Run-time state kept by PhysicsWorld.
    std::uint32_t serial_ = 0;   // identifies the collider in pair keys; 0 when not registered
    Body* body_ = nullptr;       // the Body attached to (null for static)
    b2Body* b2_body_ = nullptr;  // the body the fixtures live on
    b2Body* own_static_ = nullptr;
    std::vector<b2Fixture*> fixtures_;
    std::uint32_t shape_generation_ = 0;  // counts fixture rebuilds
    Affine2 built_to_body_;
    std::uint64_t seen_version_ = ~0ull;
    int seen_layer_ = -1;
    bool attach_dirty_ = true;
    bool shape_dirty_ = true;
};

}  // namespace engine
