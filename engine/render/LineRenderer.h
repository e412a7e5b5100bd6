#pragma once

#include <vector>

#include "engine/render/StripRenderer.h"

namespace engine {

// A ribbon through a list of points, in world space or in its object's local space.
class LineRenderer : public StripRenderer {
  public:
    std::vector<Vec3> positions;
    bool use_world_space = true;

    void set_position_count(std::size_t count) { positions.resize(count); }
    void set_position(std::size_t index, Vec3 p);

  private:
    std::vector<Vec3> strip_points() const override;
};

}  // namespace engine
