/*
 * Projects world-space shapes to screen pixels and hands them to the backend. Rectangles are drawn
 * as quads, and a quad takes the backend's rectangle calls when it stays upright on screen, else
 * it is split into two triangles. The triangle path reuses two member buffers that each call
 * overwrites, so the backend gets spans that hold only until the next call.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

void DrawContext::triangles(TextureId texture, std::span<const WorldVertex> vertices,
                            std::span<const int> indices) {
    projected_.clear();
    kept_.clear();
    std::vector<bool> behind(vertices.size(), false);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const WorldVertex& v = vertices[i];
        auto p = view_.to_screen(v.position);
        behind[i] = !p;
        // A vertex without a projection still takes a slot, so the caller's indices keep pointing
        // at the right entries.
        projected_.push_back({p.value_or(Vec2{}), v.color, v.uv});
    }
    auto valid = [&](int i) {
        // The sign is tested before the cast, which would turn -1 into a huge index.
        return i >= 0 && static_cast<std::size_t>(i) < vertices.size() && !behind[i];
    };
    // Indices left over after the last full triple are ignored: 7 indices give two triangles.
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (!valid(a) || !valid(b) || !valid(c)) continue;
        kept_.insert(kept_.end(), {a, b, c});
    }
    if (!kept_.empty()) backend_.draw_triangles(texture, projected_, kept_);
}

namespace {

bool same(float a, float b) {
    // Equal to within a hundredth of a pixel, which absorbs rounding in the projection. NaN
    // compares false, so such a quad is not taken as upright.
    return std::fabs(a - b) < 0.01f;
}

// The screen rectangle of a quad that projects without rotation or shear, with its uv flipped
// where the quad is mirrored.
std::optional<ScreenRect> upright_rect(const std::array<std::optional<Vec2>, 4>& p, UvRect& uv) {
    for (const auto& c : p)
        if (!c) return std::nullopt;
    if (!same(p[0]->y, p[1]->y) || !same(p[2]->y, p[3]->y) || !same(p[0]->x, p[3]->x) ||
        !same(p[1]->x, p[2]->x))
        return std::nullopt;
    // The rectangle's width and height never come out negative, so mirroring has to move into the
    // uv. With p[0] at x 50 and p[1] at x 10, it starts at 10, is 40 wide and has u0 and u1
    // swapped.
    if (p[1]->x < p[0]->x) std::swap(uv.u0, uv.u1);
    if (p[3]->y < p[0]->y) std::swap(uv.v0, uv.v1);
    float x0 = std::min(p[0]->x, p[1]->x), x1 = std::max(p[0]->x, p[1]->x);
    float y0 = std::min(p[0]->y, p[3]->y), y1 = std::max(p[0]->y, p[3]->y);
    return ScreenRect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

void DrawContext::quad(TextureId texture, const std::array<Vec3, 4>& corners, Color color,
                       UvRect uv) {
    // Upright quads, most sprites, go as plain copies, which software drawing does far faster
    // than triangles.
    std::array<std::optional<Vec2>, 4> projected;
    for (std::size_t i = 0; i < 4; ++i) projected[i] = view_.to_screen(corners[i]);
    UvRect flipped = uv;
    if (auto rect = upright_rect(projected, flipped)) {
        if (texture == kNoTexture)
            backend_.fill_rect(*rect, color);
        else
            backend_.draw_texture(texture, *rect, color, flipped);
        return;
    }
    // These corners take the uv as given, since their own positions already carry any mirroring.
    // The bottom corners get v1 because v counts down from the image's top.
    const std::array<WorldVertex, 4> v{WorldVertex{corners[0], color, {uv.u0, uv.v1}},
                                       WorldVertex{corners[1], color, {uv.u1, uv.v1}},
                                       WorldVertex{corners[2], color, {uv.u1, uv.v0}},
                                       WorldVertex{corners[3], color, {uv.u0, uv.v0}}};
    static constexpr std::array<int, 6> kQuad{0, 1, 2, 0, 2, 3};
    triangles(texture, v, kQuad);
}

void DrawContext::rect(Vec3 min, Vec2 size, Color color) {
    quad(kNoTexture,
         {min, Vec3{min.x + size.x, min.y, min.z}, Vec3{min.x + size.x, min.y + size.y, min.z},
          Vec3{min.x, min.y + size.y, min.z}},
         color);
}

}  // namespace engine
