#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace dinosea {

// Marks a body that floats in Water: the box (`_Center`, `_Size`) is what the water measures
// the immersed share of, `_Density` how much of it rides under the surface at rest.
class FloatingObject : public engine::Component {
  public:
    engine::Vec2 _Center;
    engine::Vec2 _Size{1, 1};
    float _Density = 1;
    float _SinikDepth = 0;
    bool _FixRotation = false;
    bool useSway = false;
    float _SwayRange = 0.1f;
    float _SwaySpeed = 0.2f;

    // World position of the buoyancy box's centre.
    engine::Vec3 m_Pos() const { return transform().transform_point({_Center.x, _Center.y, 0}); }

    // A density or height that is not positive would make the force infinite; such a body is
    // left alone, with one warning.
    bool CanFloat();

  private:
    bool warned_ = false;
};

}  // namespace dinosea
