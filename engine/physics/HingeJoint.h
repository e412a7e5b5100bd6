#pragma once

#include "engine/physics/Joint.h"

namespace engine {

// Both bodies turn freely about the shared anchor, optionally within limits (degrees).
class HingeJoint : public Joint {
  public:
    bool use_limits() const { return use_limits_; }
    void set_limits(float lower_degrees, float upper_degrees);
    float lower_angle() const { return lower_; }
    float upper_angle() const { return upper_; }
    // The own body's turn relative to the connected body since the joint was made, in degrees;
    // the limits bound it.
    float angle() const;
    static void describe(TypeBuilder<HingeJoint>& t);

  protected:
    b2Joint* make(b2World& world, b2Body* own, b2Body* other) const override;

  private:
    bool use_limits_ = false;
    float lower_ = 0;
    float upper_ = 0;
};

}  // namespace engine
