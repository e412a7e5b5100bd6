#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/StripGeometry.h"

namespace engine {

// Base of the line and trail renderers: a ribbon through world points whose width and colour
// run from the start values to the end values.
class StripRenderer : public Renderer {
  public:
    float start_width = 0.1f;
    float end_width = 0.1f;
    Color start_color = Color::white();
    Color end_color = Color::white();

    Bounds bounds() const override;
    void draw(DrawContext& context) override;

  protected:
    // The ribbon's points in world space, from its start to its end.
    virtual std::vector<Vec3> strip_points() const = 0;

  private:
    StripGeometry strip_;
};

}  // namespace engine
