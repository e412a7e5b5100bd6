#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/StripGeometry.h"

namespace engine {

// A ribbon through a list of points, in world space or in its object's local space.
class LineRenderer : public Renderer {
  public:
    std::vector<Vec3> positions;
    bool use_world_space = true;
    float start_width = 0.1f;
    float end_width = 0.1f;
    Color start_color = Color::white();
    Color end_color = Color::white();

    void set_position_count(std::size_t count) { positions.resize(count); }
    void set_position(std::size_t index, Vec3 p);

    Bounds bounds() const override;
    void draw(DrawContext& context) override;

  private:
    std::vector<Vec3> world_points() const;
    StripGeometry strip_;
};

}  // namespace engine
