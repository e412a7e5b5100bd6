/*
 * Shows a texture that is either borrowed through set_texture() or created by set_image(), with
 * owned_ recording which. Both setters and the destructor go through release_owned(), so an owned
 * texture is destroyed before its id is overwritten, while a borrowed one is merely forgotten.
 */
#include "engine/ui/TextureWidget.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {

// Null when there is no engine or render system, a case the destructor must survive; find_service
// is used so that the lookup can come back empty.
DrawBackend* current_backend() {
    Engine* e = Engine::current_or_null();
    if (!e) return nullptr;
    auto* render = e->find_service<RenderSystem>();
    return render ? &render->backend() : nullptr;
}

}  // namespace

TextureWidget::~TextureWidget() {
    release_owned();
}

void TextureWidget::set_texture(TextureId texture) {
    release_owned();
    texture_ = texture;
}

void TextureWidget::set_image(const Image& image) {
    release_owned();
    texture_ = Engine::current().service<RenderSystem>().backend().create_texture(image);
    // A failed creation leaves nothing to destroy, so it does not count as owned.
    owned_ = texture_ != kNoTexture;
}

void TextureWidget::release_owned() {
    if (owned_)
        if (DrawBackend* backend = current_backend()) backend->destroy_texture(texture_);
    owned_ = false;
    texture_ = kNoTexture;
}

Vec2 TextureWidget::size() const {
    Vec2 natural{width, height};
    if (texture_ != kNoTexture)
        if (DrawBackend* backend = current_backend()) {
            PixelSize px = backend->texture_size(texture_);
            natural = {static_cast<float>(px.width), static_cast<float>(px.height)};
        }
    return {width > 0 ? width : natural.x, height > 0 ? height : natural.y};
}

void TextureWidget::draw(WidgetDrawContext& context) {
    if (texture_ != kNoTexture) draw_quad(context, texture_, final_color());
}

ENGINE_COMPONENT_NAMED(engine::TextureWidget, "TextureWidget", TextureWidget) {
    t.base<Widget>();
}

}  // namespace engine
