/*
 * Draws a named sprite as a textured quad centred on the object's origin. The corners and the box
 * around them are worked out together and kept, so asking for the bounds and then drawing costs
 * one computation while nothing changes.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

const Sprite* SpriteRenderer::current_sprite() const {
    if (sprite.empty()) return nullptr;
    return &kept_.get(sprite);
}

const std::array<Vec3, 4>& SpriteRenderer::corners() const {
    const Sprite* s = current_sprite();
    std::uint64_t revision = SpriteLibrary::revision();
    std::uint64_t moved = transform().version();
    // The pointer alone is not enough: a replaced sprite keeps its address but may have a new
    // size, which the revision reveals.
    if (placed_ && placed_->sprite == s && placed_->sprite_revision == revision &&
        placed_->transform_version == moved)
        return placed_->corners;
    // Without a sprite a unit square stands in, so bounds still has a box although draw does
    // nothing.
    Vec2 half = s ? s->world_size() * 0.5f : Vec2{0.5f, 0.5f};
    Affine2 m = transform().local_to_world();
    std::array<Vec3, 4> c{m.apply({-half.x, -half.y}), m.apply({half.x, -half.y}),
                          m.apply({half.x, half.y}), m.apply({-half.x, half.y})};
    placed_ = Placed{s, revision, moved, c, Bounds::enclosing(c)};
    return placed_->corners;
}

Bounds SpriteRenderer::bounds() const {
    // Called for its side effect: it fills or refreshes placed_.
    corners();
    return placed_->bounds;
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
