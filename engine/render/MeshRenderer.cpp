#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    Affine2 m = transform().local_to_world();
    std::vector<Vec3> world{m.apply({})};
    if (!mesh.vertices.empty()) world.clear();
    for (Vec3 v : mesh.vertices) world.push_back(m.apply(v));
    return Bounds::enclosing(world);
}

void MeshRenderer::draw(DrawContext& context) {
    Affine2 m = transform().local_to_world();
    Color t = tint();
    world_.clear();
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        Vec2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vec2{};
        world_.push_back({m.apply(mesh.vertices[i]), modulate(c, t), uv});
    }
    TextureId texture = kNoTexture;
    if (!sprite.empty())
        texture = Engine::current().service<RenderSystem>().sprites().get(sprite).texture;
    context.triangles(texture, world_, mesh.triangles);
}

ENGINE_COMPONENT_NAMED(engine::MeshRenderer, "MeshRenderer", MeshRenderer) {
    t.base<Renderer>();
    t.field("sprite", &MeshRenderer::sprite);
}

}  // namespace engine
