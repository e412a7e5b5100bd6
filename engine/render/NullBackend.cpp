/*
 * Hands out texture ids and tallies draw calls without touching a pixel. Draws add to the running
 * counts, which present moves to the last frame before starting again from zero.
 */
#include "engine/render/NullBackend.h"

namespace engine {

TextureId NullBackend::add(PixelSize size) {
    // An empty size uses up no id and leaves no entry.
    if (size.width <= 0 || size.height <= 0) return kNoTexture;
    TextureId id = next_id_++;
    sizes_[id] = size;
    return id;
}

TextureId NullBackend::create_texture(const Image& image) {
    return add({image.width, image.height});
}

TextureId NullBackend::create_target(PixelSize size) {
    return add(size);
}

PixelSize NullBackend::texture_size(TextureId texture) const {
    auto it = sizes_.find(texture);
    return it == sizes_.end() ? PixelSize{} : it->second;
}

void NullBackend::draw_triangles(TextureId, std::span<const Vertex>, std::span<const int> indices) {
    ++current_.triangle_calls;
    current_.triangles += static_cast<int>(indices.size() / 3);
}

void NullBackend::fill_rect(const ScreenRect&, Color) {
    ++current_.rects;
}

void NullBackend::draw_texture(TextureId, const ScreenRect&, Color, UvRect) {
    ++current_.textures;
}

void NullBackend::present() {
    // The frame total travels through last_, because current_ is wiped below.
    current_.frames = last_.frames + 1;
    last_ = current_;
    current_ = {};
}

}  // namespace engine
