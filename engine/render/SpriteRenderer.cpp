#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

const Sprite* SpriteRenderer::current_sprite() const {
    if (sprite.empty()) return nullptr;
    return &Engine::current().service<RenderSystem>().sprites().get(sprite);
}

std::array<Vec3, 4> SpriteRenderer::corners() const {
    const Sprite* s = current_sprite();
    Vec2 half = s ? s->world_size() * 0.5f : Vec2{0.5f, 0.5f};
    Affine2 m = transform().local_to_world();
    return {m.apply({-half.x, -half.y}), m.apply({half.x, -half.y}), m.apply({half.x, half.y}),
            m.apply({-half.x, half.y})};
}

Bounds SpriteRenderer::bounds() const {
    auto c = corners();
    return Bounds::enclosing(c);
}

void SpriteRenderer::draw(DrawContext& context) {
    const Sprite* s = current_sprite();
    if (!s) return;
    context.quad(s->texture, corners(), tint());
}

ENGINE_COMPONENT_NAMED(engine::SpriteRenderer, "SpriteRenderer", SpriteRenderer) {
    t.base<Renderer>();
    t.field("sprite", &SpriteRenderer::sprite);
}

}  // namespace engine
