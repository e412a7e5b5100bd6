#pragma once

#include <deque>
#include <vector>

#include "engine/render/StripRenderer.h"

namespace engine {

// A ribbon behind its moving object: a point is added each frame the object has moved at least
// min_vertex_distance, and each point lasts `time` seconds of game time. The start values apply
// at the object, the end values at the oldest point.
class TrailRenderer : public StripRenderer {
  public:
    // Tapers to nothing and fades out by default.
    TrailRenderer();

    float time = 1;
    float min_vertex_distance = 0.1f;

    void clear() { points_.clear(); }
    std::size_t point_count() const { return points_.size(); }

    void on_enable() override { clear(); }
    void on_late_frame() override;

  private:
    struct Point {
        Vec3 position;
        double born;
    };
    // Newest first, starting at the object itself.
    std::vector<Vec3> strip_points() const override;

    std::deque<Point> points_;
};

}  // namespace engine
