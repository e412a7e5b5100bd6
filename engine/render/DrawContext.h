#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/DrawBackend.h"
#include "engine/render/ViewProjection.h"

namespace engine {

// What a renderer draws into for one camera: world-space triangles, quads and rectangles,
// projected vertex by vertex (so perspective cameras scale with distance) and passed to the
// backend in screen pixels.
class DrawContext {
  public:
    DrawContext(DrawBackend& backend, const ViewProjection& view)
        : backend_(backend), view_(view) {}

    DrawBackend& backend() { return backend_; }
    const ViewProjection& view() const { return view_; }

    // Indexed triangles; kNoTexture draws vertex colours only. A triangle with a vertex behind
    // a perspective camera is dropped.
    void triangles(TextureId texture, std::span<const WorldVertex> vertices,
                   std::span<const int> indices);
    // Corners in the order bottom-left, bottom-right, top-right, top-left; uv (0, 0) is the
    // image's top left, so an unflipped texture shows upright. A quad that stays upright on
    // screen goes to the backend as one rectangle or texture copy.
    void quad(TextureId texture, const std::array<Vec3, 4>& corners, Color color, UvRect uv = {});
    // An axis-aligned filled rectangle in world units at depth min.z.
    void rect(Vec3 min, Vec2 size, Color color);

  private:
    DrawBackend& backend_;
    const ViewProjection& view_;
    std::vector<Vertex> projected_;
    std::vector<int> kept_;
};

}  // namespace engine
