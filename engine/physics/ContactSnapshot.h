#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include "engine/physics/Contact.h"

class b2Contact;

namespace engine {

// The state a solid contact's record is worked out from, copied after the world step and
// before any handler runs. Working the record out costs far more than copying, and most pairs
// reach nobody who reads it, so the record is made only when a handler will receive it; being
// made from the copy, it is the same whatever handlers did to the world in between.
class ContactSnapshot {
  public:
    // `a` is the collider the record is for; `contact` must be touching-state as the step left it.
    void take(Collider& a, Collider& b, b2Contact& contact);
    // The impact speed of B relative to A, replacing the current relative velocity.
    void set_impact(Vec2 b_relative_to_a) {
        impact_ = b_relative_to_a;
        has_impact_ = true;
    }
    // The record for `a` (normals from a towards b).
    Contact record_for_a() const;

  private:
    struct Motion {
        bool has_body = false;
        b2Vec2 velocity;
        float angular_velocity = 0;
        b2Vec2 centre;
        b2Vec2 velocity_at(b2Vec2 point) const;
    };

    Collider* a_ = nullptr;
    Collider* b_ = nullptr;
    b2Manifold manifold_;      // read only while touching_, so set by take() before any use
    b2Transform xf_a_, xf_b_;  // of the contact's fixture A and B bodies
    float radius_a_ = 0, radius_b_ = 0;
    bool touching_ = false;
    bool a_is_fixture_a_ = true;
    Vec2 a_position_;
    Motion motion_a_, motion_b_;
    bool has_impact_ = false;
    Vec2 impact_;
};

}  // namespace engine
