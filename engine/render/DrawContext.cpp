#include "engine/render/DrawContext.h"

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
        projected_.push_back({p.value_or(Vec2{}), v.color, v.uv});
    }
    auto valid = [&](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < vertices.size() && !behind[i];
    };
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        int a = indices[t], b = indices[t + 1], c = indices[t + 2];
        if (!valid(a) || !valid(b) || !valid(c)) continue;
        kept_.insert(kept_.end(), {a, b, c});
    }
    if (!kept_.empty()) backend_.draw_triangles(texture, projected_, kept_);
}

void DrawContext::quad(TextureId texture, const std::array<Vec3, 4>& corners, Color color,
                       UvRect uv) {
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
