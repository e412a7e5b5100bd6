/*
 * Reads and writes meshes as JSON, and places them in the world for culling and drawing. The index
 * checks run only when a mesh is read from data. bounds and draw each apply the object's current
 * transform to every vertex, so a moved object or an edited mesh needs no refresh call.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

// A mesh in data: {"vertices": [[x, y, z], ...], "triangles": [0, 1, 2, ...], "uv": [[u, v], ...],
// "colors": ["#RRGGBBAA", ...]}; every key may be left out.
template <>
struct FieldCodec<Mesh> {
    static const char* type_name() { return "mesh"; }
    static void read(const nlohmann::json& j, Mesh& m, FieldContext& ctx) {
        if (!j.is_object()) throw FieldError("a mesh is an object with vertices and triangles");
        // Everything is read into a scratch mesh first, so an error part way leaves the caller's
        // mesh as it was.
        Mesh out;
        if (j.contains("vertices"))
            FieldCodec<std::vector<Vec3>>::read(j["vertices"], out.vertices, ctx);
        if (j.contains("triangles"))
            FieldCodec<std::vector<int>>::read(j["triangles"], out.triangles, ctx);
        if (j.contains("uv")) FieldCodec<std::vector<Vec2>>::read(j["uv"], out.uv, ctx);
        if (j.contains("colors"))
            FieldCodec<std::vector<Color>>::read(j["colors"], out.colors, ctx);
        if (out.triangles.size() % 3 != 0) throw FieldError("mesh triangles come in threes");
        // Runs after all keys are read. With four vertices, indices 0 to 3 pass and 4 throws; an
        // empty triangle list passes.
        for (int i : out.triangles)
            if (i < 0 || static_cast<std::size_t>(i) >= out.vertices.size())
                throw FieldError("mesh triangle index " + std::to_string(i) + " has no vertex");
        m = std::move(out);
    }
    static nlohmann::json write(const Mesh& m, FieldContext& ctx) {
        return {{"vertices", FieldCodec<std::vector<Vec3>>::write(m.vertices, ctx)},
                {"triangles", FieldCodec<std::vector<int>>::write(m.triangles, ctx)},
                {"uv", FieldCodec<std::vector<Vec2>>::write(m.uv, ctx)},
                {"colors", FieldCodec<std::vector<Color>>::write(m.colors, ctx)}};
    }
};

Bounds MeshRenderer::bounds() const {
    Affine2 m = transform().local_to_world();
    // A mesh without vertices is a point at its object.
    Vec3 first = m.apply(mesh.vertices.empty() ? Vec3{} : mesh.vertices.front());
    // Starts from a real vertex, because a box begun at the origin would stretch back to it: x
    // values of 5 to 7 would give 0 to 7.
    Bounds b{first, first};
    for (Vec3 v : mesh.vertices) b.encapsulate(m.apply(v));
    return b;
}

void MeshRenderer::draw(DrawContext& context) {
    Affine2 m = transform().local_to_world();
    Color t = tint();
    // Clearing keeps the vector's capacity, so a mesh of steady size is not reallocated on each
    // draw.
    world_.clear();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2{};
        world_.push_back({m.apply(mesh.vertices[i]), modulate(c, t), uv});
    }
    TextureId texture = kNoTexture;
    if (!sprite.empty())
        texture = kept_sprite_.get(sprite).texture;
    context.triangles(texture, world_, mesh.triangles);
}

ENGINE_COMPONENT_NAMED(engine::MeshRenderer, "MeshRenderer", MeshRenderer) {
    t.base<Renderer>();
    t.field("mesh", &MeshRenderer::mesh);
    t.field("sprite", &MeshRenderer::sprite);
}

}  // namespace engine
