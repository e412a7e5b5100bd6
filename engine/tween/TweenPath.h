#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class PathType {
    Linear,       // straight lines through the points
    CatmullRom,   // a smooth curve through the points
    CubicBezier,  // the points in threes: control, control, end of each piece
};

// A path sampled into short straight pieces, walked at constant speed by arc length. Pieces of
// zero length are harmless: they take no time.
class TweenPath {
  public:
    // `points` follow `start`; `resolution` is the number of pieces per curved segment.
    TweenPath(Vec3 start, const std::vector<Vec3>& points, PathType type, int resolution);

    float length() const { return lengths_.back(); }
    // The point at a fraction of the length; fractions outside 0..1 extend the end pieces.
    Vec3 at(float fraction) const;
    // The direction of travel at a fraction, looking `look_ahead` of the length ahead (or behind,
    // at the end); zero when the path has no length.
    Vec2 direction(float fraction, float look_ahead) const;
    Vec3 end() const { return samples_.back(); }

  private:
    std::vector<Vec3> samples_;
    std::vector<float> lengths_;  // arc length at each sample
};

}  // namespace engine
