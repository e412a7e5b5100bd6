/*
 * Draws the overlay's rectangles, textures and wrapped text through the backend, keeping text
 * layouts and rendered pieces between frames. A label first gets its layout, then one texture for
 * each piece of text in it. Starting a frame clears the marks on both caches, drawing or measuring
 * sets them, and ending the frame drops what stayed unmarked. Scroll views form a stack whose top
 * entry shifts the coordinates of draws and sets the clip.
 */
#include "engine/render/Gui.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

Gui::Gui(DrawBackend& backend, SpriteLibrary& sprites) : backend_(backend), sprites_(sprites) {}

Gui::~Gui() {
    // The cached textures are released through the backend, so it has to outlive this object.
    for (auto& [key, t] : texts_) backend_.destroy_texture(t.texture);
}

ScreenRect Gui::placed(const ScreenRect& r) const {
    if (scrolls_.empty()) return r;
    // Only the innermost offset is added, because it was computed from a view rectangle already
    // placed inside the outer ones.
    Vec2 o = scrolls_.back().offset;
    return {r.x + o.x, r.y + o.y, r.width, r.height};
}

void Gui::rect(const ScreenRect& area, Color color) {
    // A plain rectangle is the white texture tinted with the colour.
    backend_.draw_texture(sprites_.white(), placed(area), color);
}

void Gui::texture(const ScreenRect& area, TextureId texture, Color tint) {
    backend_.draw_texture(texture, placed(area), tint);
}

const std::vector<TextLine>& Gui::lines(const std::string& rich_text, int size, float wrap,
                                        Color color) {
    // A key that is not a number would break the map's order: such text is laid out each time.
    if (std::isnan(wrap) || std::isnan(color.r) || std::isnan(color.g) || std::isnan(color.b) ||
        std::isnan(color.a)) {
        // The result lives in one shared member, so the returned reference holds only until the
        // next text with a NaN key.
        unkept_ = layout_text(parse_rich_text(rich_text, color), wrap,
                              [&](const std::string& s) { return font_.width(s, size); });
        return unkept_;
    }
    // The colour belongs to the key because the laid-out pieces carry their colours. References
    // into the map survive later insertions and end when end_frame drops the entry.
    auto [it, made] =
        layouts_.try_emplace(LayoutKey{rich_text, size, wrap, color.r, color.g, color.b, color.a});
    if (made)
        it->second.lines = layout_text(parse_rich_text(rich_text, color), wrap,
                                       [&](const std::string& s) { return font_.width(s, size); });
    it->second.used = true;
    return it->second.lines;
}

const Gui::TextTexture& Gui::text_texture(const std::string& text, int size) {
    TextTexture& t = texts_[{text, size}];
    t.used = true;
    // Text that gave no texture keeps kNoTexture, so it is rendered again at the next request.
    if (t.texture == kNoTexture) {
        Image image = font_.render(text, size);
        t.size = {image.width, image.height};
        if (image.width > 0) t.texture = backend_.create_texture(image);
    }
    return t;
}

float Gui::label(const ScreenRect& area, const std::string& rich_text, int font_size, Color color) {
    float line_height = font_.line_height(font_size);
    ScreenRect at = placed(area);
    float top = at.y + at.height;
    const auto& laid_out = lines(rich_text, font_size, area.width, color);
    for (std::size_t i = 0; i < laid_out.size(); ++i) {
        // y is the bottom of the line, counted down from the top: with top 100 and line height 20
        // the first line sits at 80, the second at 60.
        float y = top - line_height * static_cast<float>(i + 1);
        for (const PlacedText& piece : laid_out[i].pieces) {
            const TextTexture& t = text_texture(piece.text, font_size);
            if (t.texture == kNoTexture) continue;
            backend_.draw_texture(t.texture,
                                  {at.x + piece.x, y, static_cast<float>(t.size.width),
                                   static_cast<float>(t.size.height)},
                                  piece.color);
        }
    }
    return line_height * static_cast<float>(laid_out.size());
}

Vec2 Gui::measure(const std::string& rich_text, int font_size, float wrap_width) {
    // White is part of the layout's key, so a label drawn in another colour gets a separate
    // layout.
    const auto& laid_out = lines(rich_text, font_size, wrap_width, Color::white());
    float width = 0;
    for (const TextLine& line : laid_out) width = std::max(width, line.width);
    return {width, font_.line_height(font_size) * static_cast<float>(laid_out.size())};
}

void Gui::begin_scroll_view(const ScreenRect& view, Vec2 content_size, Vec2& scroll) {
    ScreenRect at = placed(view);
    // The clamped value is written back to the caller's variable. Content 300 high in a view 100
    // high scrolls from 0 to 200; content smaller than the view stays at 0.
    scroll.x = clamp(scroll.x, 0.0f, std::max(0.0f, content_size.x - view.width));
    scroll.y = clamp(scroll.y, 0.0f, std::max(0.0f, content_size.y - view.height));
    // The content's top sits at the view's top when scroll.y is 0.
    Vec2 offset{at.x - scroll.x, at.y + at.height - content_size.y + scroll.y};
    // For a view from y 50 to 150 with content 300 high and no scroll, the y offset is -150, so
    // the content's top at 300 lands on 150.
    scrolls_.push_back({at, offset});
    backend_.set_clip(at);
}

void Gui::end_scroll_view() {
    if (scrolls_.empty()) {
        Log::warning("end_scroll_view without begin_scroll_view");
        return;
    }
    scrolls_.pop_back();
    if (scrolls_.empty())
        backend_.set_clip(std::nullopt);
    else
        backend_.set_clip(scrolls_.back().view);
}

void Gui::begin_frame() {
    for (auto& [key, t] : texts_) t.used = false;
    for (auto& [key, layout] : layouts_) layout.used = false;
}

void Gui::end_frame() {
    // A view left open would go on shifting and clipping the draws of the next frame.
    if (!scrolls_.empty()) {
        Log::warning("A scroll view was left open in the overlay pass");
        scrolls_.clear();
        backend_.set_clip(std::nullopt);
    }
    // Text not drawn this frame is dropped, so changing labels do not pile up textures.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.used) {
            ++it;
            continue;
        }
        // Destroyed before the erase, which removes the entry holding the id.
        backend_.destroy_texture(it->second.texture);
        it = texts_.erase(it);
    }
    // Layouts hold no backend resources, so erasing them is enough.
    std::erase_if(layouts_, [](const auto& entry) { return !entry.second.used; });
}

}  // namespace engine
