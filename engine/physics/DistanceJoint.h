#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Keeps the anchors `distance` apart (negative: the distance when the joint is made); with a
// frequency above zero it is a spring of that frequency and damping ratio.
class DistanceJoint : public Joint {
  public:
    float distance() const { return distance_; }
    float frequency() const { return frequency_; }
    float damping_ratio() const { return damping_ratio_; }
    static void describe(TypeBuilder<DistanceJoint>& t);

  protected:
    b2Joint* make(b2World& world, b2Body* own, b2Body* other) const override;

  private:
    float distance_ = -1;
    float frequency_ = 0;
    float damping_ratio_ = 0;
};

}  // namespace engine
