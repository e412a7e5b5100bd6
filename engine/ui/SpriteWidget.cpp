/*
 * Draws one quad per widget, looking its sprite up by name on each use, so a changed name takes
 * effect at the next size() or draw(). Without a name the library's white texture is tinted
 * instead.
 */
#include "engine/ui/SpriteWidget.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

const Sprite* SpriteWidget::current_sprite() const {
    if (sprite.empty()) return nullptr;
    return &Engine::current().service<RenderSystem>().sprites().get(sprite);
}

Vec2 SpriteWidget::size() const {
    const Sprite* s = current_sprite();
    Vec2 natural =
        s ? Vec2{static_cast<float>(s->pixels.width), static_cast<float>(s->pixels.height)}
          : Vec2{width, height};
    // Each axis is chosen separately: a 64 by 32 sprite with width 128 and height 0 measures 128
    // by 32.
    return {width > 0 ? width : natural.x, height > 0 ? height : natural.y};
}

void SpriteWidget::draw(WidgetDrawContext& context) {
    const Sprite* s = current_sprite();
    TextureId texture =
        s ? s->texture : Engine::current().service<RenderSystem>().sprites().white();
    draw_quad(context, texture, final_color());
}

ENGINE_COMPONENT_NAMED(engine::SpriteWidget, "SpriteWidget", SpriteWidget) {
    t.base<Widget>();
    t.field("sprite", &SpriteWidget::sprite);
}

}  // namespace engine
