/*
 * Works out headings, steps and limits for swimming characters on the x-y plane, with angles in
 * degrees about z. The functions keep no state: they move the transform they are given, return a
 * value, or change the caller's heading and speed in place. Turning and moving are separate steps,
 * so a move made after a turn goes along the new x axis.
 */
#include "characters/SwimMath.h"

#include <algorithm>
#include <cmath>

#include "framework/managers/MgrData.h"

namespace dinosea::swim {

float nlerp_angle(float from_degrees, float to_degrees, float t) {
    // Rotations about z as unit quaternions (w, z) of the half angles.
    float a = from_degrees * engine::kDegToRad * 0.5f;
    float b = to_degrees * engine::kDegToRad * 0.5f;
    float w1 = std::cos(a), z1 = std::sin(a);
    float w2 = std::cos(b), z2 = std::sin(b);
    // A quaternion and its negative are the same rotation, so a negative dot product means the
    // blend would go the long way round. From 350 to 10 the half angles are 175 and 5, the dot is
    // cos(170), and flipping makes t = 0.5 give 0, not 180.
    if (w1 * w2 + z1 * z2 < 0) {
        w2 = -w2;
        z2 = -z2;
    }
    float w = w1 + (w2 - w1) * t;
    float z = z1 + (z2 - z1) * t;
    if (w == 0 && z == 0) return from_degrees;
    float degrees = 2 * std::atan2(z, w) * engine::kRadToDeg;
    degrees = std::fmod(degrees, 360.0f);
    return degrees < 0 ? degrees + 360.0f : degrees;
}

void rotate_towards(engine::Transform& transform, float target_degrees, float factor) {
    transform.set_rotation(nlerp_angle(transform.rotation(), target_degrees, factor));
}

void move_forward(engine::Transform& transform, float distance) {
    transform.translate_local({distance, 0});
}

void limit_area(engine::Transform& transform, engine::Vec2 x_bounds, engine::Vec2 y_bounds) {
    engine::Vec3 p = transform.position();
    if (p.y > y_bounds.y) {
        transform.set_position({p.x, y_bounds.y, 0});
    } else if (p.y < y_bounds.x) {
        transform.set_position({p.x, y_bounds.x, 0});
    }
    // Read again because y may just have changed; the x correction would otherwise write the old y
    // back.
    p = transform.position();
    if (p.x > x_bounds.y) {
        transform.set_position({x_bounds.y, p.y, 0});
    } else if (p.x < x_bounds.x) {
        transform.set_position({x_bounds.x, p.y, 0});
    }
}

engine::Vec3 inside_area(engine::Vec3 point, engine::Vec2 x_bounds, engine::Vec2 y_bounds) {
    return {engine::clamp(point.x, x_bounds.x, x_bounds.y),
            engine::clamp(point.y, y_bounds.x, y_bounds.y), point.z};
}

float heading_to_finger(engine::Vec3 finger, engine::Vec3 reference, float previous) {
    float dx = finger.x - reference.x;
    float dy = finger.y - reference.y;
    if (dx * dx + dy * dy < 1e-10f) return previous;
    return MgrData::Anglez(finger, reference);
}

void settle_at_finger(const engine::Transform& transform, engine::Vec3 finger, float topSpeed,
                      float& roteZ, float& tempSpeed) {
    engine::Vec3 p = transform.position();
    float dx = finger.x - p.x;
    float dy = finger.y - p.y;
    float distance = std::sqrt(dx * dx + dy * dy);
    if (distance >= kSlowRadius) return;
    // Only what lies ahead is run at: a finger behind or beside is turned to first, on the
    // spot, so the turn stays tight wherever the surface rules send the heading.
    float heading = transform.rotation() * engine::kDegToRad;
    float ahead = dx * std::cos(heading) + dy * std::sin(heading);
    // With topSpeed 10 and the finger 1.75 straight ahead, 5 is allowed; a finger behind gives 0.
    float allowed = topSpeed * engine::clamp01(ahead / kSlowRadius);
    if (distance < kSettleRadius) roteZ = transform.rotation();
    // Braking, not stopping dead: at most this much speed is lost per physics step.
    constexpr float kBrake = 0.6f;
    // The outer min means a character already slower than allowed is not sped up.
    tempSpeed = std::min(tempSpeed, std::max(allowed, tempSpeed - kBrake));
}

float surface_turn(float roteZ, float scaleY, float y, float top) {
    if (y <= top - 2) return roteZ;
    // A heading of 150 (up and left) becomes -110 (down and left).
    if (scaleY > 0 && roteZ > 120 && roteZ < 180) return roteZ - 260;
    if (scaleY <= 0 && roteZ > 0 && roteZ < 80) return roteZ - 110;
    return roteZ;
}

float surface_cap(float roteZ, float scaleY, float y, float top) {
    if (y <= top - 1 || roteZ <= 0) return roteZ;
    // A heading of 60 becomes 10, or 170 when scaleY is not positive.
    return scaleY > 0 ? engine::clamp(roteZ, 0.0f, 10.0f) : engine::clamp(roteZ, 170.0f, 180.0f);
}

}  // namespace dinosea::swim
