/*
 * Small value types for vectors, rays and colours, with the scalar helpers that work on them. The
 * vector operators return new values, and the compound ones are written in terms of those. The
 * interpolation functions share one clamp to [0, 1], except for the unclamped variant, while the
 * angle functions build on one wrapping step: the signed difference uses it, and angle
 * interpolation uses that difference. Angles here are in degrees.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    // Compares components exactly, with no tolerance, so results of different calculations may
    // differ by rounding.
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::sqrt(x * x + y * y); }
    constexpr float length_squared() const { return x * x + y * y; }
    Vec2 normalized() const {
        float l = length();
        // A vector too short to have a reliable direction gives zero instead of a division by
        // almost nothing, so the result is not always of unit length.
        return l > 1e-6f ? Vec2{x / l, y / l} : Vec2{};
    }
    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected and lands at z = 0.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    constexpr bool operator==(const Vec3&) const = default;

    constexpr Vec2 xy() const { return {x, y}; }
    float length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 normalized() const {
        float l = length();
        return l > 1e-6f ? Vec3{x / l, y / l, z / l} : Vec3{};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Multiplies component by component; for a single number use dot.
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
};

// Where the ray meets the plane through `point` with `normal`; nullopt when it runs parallel
// to the plane or the plane lies behind its origin.
std::optional<Vec3> ray_plane_intersection(const Ray& ray, Vec3 point, Vec3 normal);

struct Color {
    // A default colour is opaque white, unlike the vectors, which start at zero.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// Clamps with the lower bound tested first, so lo > hi yields lo.
template <class T>
constexpr T clamp(T v, T lo, T hi) {
    // A NaN fails both comparisons and is returned unchanged.
    if (v < lo) return lo;
    if (v > hi) return hi;
    return v;
}

constexpr float clamp01(float v) {
    return clamp(v, 0.0f, 1.0f);
}
constexpr float lerp(float a, float b, float t) {
    // Values of t outside [0, 1] stop at the ends: lerp(10, 20, 1.5) gives 20, where the unclamped
    // version gives 25.
    return a + (b - a) * clamp01(t);
}
constexpr float lerp_unclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * clamp01(t);
}
constexpr Color lerp(Color a, Color b, float t) {
    t = clamp01(t);
    // Alpha is blended like the other channels, so halfway from white to clear is 0.5 in all four,
    // darker as well as more transparent.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

inline float move_towards(float current, float target, float max_delta) {
    // Returning the target itself avoids stepping past it and lands on it exactly: from 3 to 10 by
    // 2 gives 5, 7, 9, then 10.
    if (std::fabs(target - current) <= max_delta) return target;
    return current + (target > current ? max_delta : -max_delta);
}

inline Vec3 move_towards(Vec3 current, Vec3 target, float max_delta) {
    Vec3 d = target - current;
    float dist = d.length();
    // The test for zero still matters when max_delta is negative, since the first test then fails
    // and the division below would be by zero.
    if (dist <= max_delta || dist == 0.0f) return target;
    return current + d / dist * max_delta;
}

// Angle in [0, 360).
inline float normalize_degrees(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (r < 0) r += 360.0f;
    // Adding 360 to a tiny negative value can round to exactly 360, which has to wrap to 0 to stay
    // inside the range.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// The signed turn from `from` to `to` the short way round, in [-180, 180).
inline float delta_degrees(float from, float to) {
    // Shifting by 180 before wrapping and back afterwards centres the range on zero: from 350 to
    // 10 gives -160, wrapped to 200, so a turn of 20. An exact half turn comes out as -180.
    return normalize_degrees(to - from + 180.0f) - 180.0f;
}

// Lerps angles the short way round: from 350 to 10 passes 0, not 180.
inline float lerp_degrees(float from, float to, float t) {
    // The result is not wrapped: from 350 to 10 it ends at 370, so normalise it where [0, 360) is
    // needed.
    return from + delta_degrees(from, to) * clamp01(t);
}

// Critically damped spring towards target; smooth_time is guarded against zero.
float smooth_damp(float current, float target, float& velocity, float smooth_time, float dt,
                  float max_speed = INFINITY);

inline bool is_finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine
