#pragma once

#include <algorithm>
#include <cstdint>
#include <span>

#include "engine/core/Math.h"

namespace engine {

// A texture the backend made; 0 is "no texture" (vertex colours only).
using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

struct PixelSize {
    int width = 0;
    int height = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

// Channel by channel product: a tint applied to a colour.
constexpr Color modulate(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A rectangle in screen pixels, origin at the bottom left, y up.
struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;

    constexpr bool contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool overlaps(const ScreenRect& o) const {
        return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
    }
    constexpr bool operator==(const ScreenRect&) const = default;
};

// Texture coordinates of a sub-rectangle, (0, 0) at the top left of the image.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// A vertex the backend draws: screen pixels (bottom-left origin), colour, texture coordinate.
struct Vertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

// A vertex in world space, as renderers hand it to a draw context.
struct WorldVertex {
    Vec3 position;
    Color color;
    Vec2 uv;
};

// An axis-aligned box in world space; renderers report theirs for culling and visibility.
struct Bounds {
    Vec3 min;
    Vec3 max;

    static Bounds around(Vec3 center, Vec3 half_size) {
        return {center - half_size, center + half_size};
    }
    // The box around every point; an empty box at the origin for no points.
    static Bounds enclosing(std::span<const Vec3> points) {
        if (points.empty()) return {};
        Bounds b{points[0], points[0]};
        for (Vec3 p : points) b.encapsulate(p);
        return b;
    }
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    void encapsulate(Vec3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

}  // namespace engine
