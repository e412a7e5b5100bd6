/*
 * Holds the longer math routines: a damped step towards a target that carries its velocity between
 * calls, and a ray and plane test.
 */
#include "engine/core/Math.h"

namespace engine {

float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed) {
    smooth_time = std::max(0.0001f, smooth_time);
    float omega = 2.0f / smooth_time;
    float x = omega * dt;
    // Approximates exp(-x) by a polynomial, so the decay stays stable for large steps.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original_target = target;
    float max_change = max_speed * smooth_time;
    change = clamp(change, -max_change, max_change);
    // The target is pulled nearer when the gap is capped: from 0 to 10 with a cap of 2, this step
    // aims at 2.
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // Never overshoot the original target.
    if ((original_target - current > 0.0f) == (output > original_target)) {
        output = original_target;
        velocity = dt > 0 ? (output - original_target) / dt : 0.0f;
    }
    return output;
}

std::optional<Vec3> ray_plane_intersection(const Ray& ray, Vec3 point, Vec3 normal) {
    float facing = Vec3::dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-8f) return std::nullopt;
    // The sign and length of `normal` cancel out in this division, so either side of the plane may
    // be given.
    float distance = Vec3::dot(point - ray.origin, normal) / facing;
    if (distance < 0) return std::nullopt;
    return ray.origin + ray.direction * distance;
}

}  // namespace engine
