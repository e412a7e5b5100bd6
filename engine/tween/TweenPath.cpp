/*
 * Turns a start and its points into a list of samples with the distance walked up to each, then
 * answers position and heading queries from those two lists. The constructor does the curve maths
 * once; at() finds the piece holding a distance and blends along it, and direction() takes the
 * difference of two at() results. Both lists have the same size and hold at least one entry.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

Vec3 catmull_rom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

Vec3 bezier(Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p1, float t) {
    float u = 1.0f - t;
    return p0 * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + p1 * (t * t * t);
}

}  // namespace

TweenPath::TweenPath(Vec3 start, const std::vector<Vec3>& points, PathType type, int resolution) {
    resolution = std::max(1, resolution);
    // Checked before sampling, since the Bezier loop takes three points per piece: 7 points would
    // leave one over.
    if (type == PathType::CubicBezier && points.size() % 3 != 0) {
        Log::warning("A Bezier path needs its points in threes (control, control, end); " +
                     std::to_string(points.size()) + " points are followed as straight lines");
        type = PathType::Linear;
    }
    samples_.push_back(start);
    if (type == PathType::Linear) {
        samples_.insert(samples_.end(), points.begin(), points.end());
    } else if (type == PathType::CatmullRom) {
        std::vector<Vec3> knots{start};
        knots.insert(knots.end(), points.begin(), points.end());
        for (std::size_t i = 0; i + 1 < knots.size(); ++i) {
            // The end knots stand in for their missing neighbours, so the first and last segments
            // get four points too.
            Vec3 before = knots[i == 0 ? 0 : i - 1];
            Vec3 after = knots[std::min(i + 2, knots.size() - 1)];
            // s starts at 1 because the segment's first point is already the last sample.
            for (int s = 1; s <= resolution; ++s)
                samples_.push_back(catmull_rom(before, knots[i], knots[i + 1], after,
                                               static_cast<float>(s) / resolution));
        }
    } else {
        Vec3 from = start;
        for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
            for (int s = 1; s <= resolution; ++s)
                samples_.push_back(bezier(from, points[i], points[i + 1], points[i + 2],
                                          static_cast<float>(s) / resolution));
            from = points[i + 2];
        }
    }
    lengths_.push_back(0.0f);
    for (std::size_t i = 1; i < samples_.size(); ++i)
        lengths_.push_back(lengths_.back() + Vec3::distance(samples_[i - 1], samples_[i]));
}

Vec3 TweenPath::at(float fraction) const {
    if (samples_.size() < 2 || length() <= 0.0f) return samples_.front();
    float distance = fraction * length();
    // The piece holding the distance; the first and last pieces carry any overshoot.
    auto it = std::upper_bound(lengths_.begin() + 1, lengths_.end() - 1, distance);
    // With lengths 0, 5, 5 and fraction 1 the search gives i = 2, a piece of no length; the loop
    // steps back to i = 1, whose direction can carry an overshoot.
    std::size_t i = static_cast<std::size_t>(it - lengths_.begin());
    while (i > 1 && lengths_[i] - lengths_[i - 1] <= 0.0f) --i;
    float piece = lengths_[i] - lengths_[i - 1];
    if (piece <= 0.0f) return samples_[i];
    float t = (distance - lengths_[i - 1]) / piece;
    return samples_[i - 1] + (samples_[i] - samples_[i - 1]) * t;
}

Vec2 TweenPath::direction(float fraction, float look_ahead) const {
    if (length() <= 0.0f) return {};
    float ahead = std::min(fraction + look_ahead, 1.0f);
    float behind = ahead - look_ahead;
    // Near the end the look goes backwards: with look_ahead 0.01 at 0.998 only 0.002 is left,
    // under the 0.005 needed, so the heading runs from 0.99 to 0.998.
    if (ahead - fraction < look_ahead * 0.5f) return (at(fraction) - at(behind)).xy().normalized();
    return (at(ahead) - at(fraction)).xy().normalized();
}

ENGINE_ENUM(PathType, {"Linear", PathType::Linear}, {"CatmullRom", PathType::CatmullRom},
            {"CubicBezier", PathType::CubicBezier});

}  // namespace engine
