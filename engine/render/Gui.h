#pragma once

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/render/DrawBackend.h"
#include "engine/render/Font.h"
#include "engine/render/TextLayout.h"

namespace engine {

class SpriteLibrary;

// Immediate-mode drawing for the overlay pass, called from components' on_overlay_gui. All
// rectangles are in screen pixels with the origin at the bottom left; text starts at the top of
// its rectangle. Rich text takes <color=#RRGGBBAA>...</color> tags.
class Gui {
  public:
    Gui(DrawBackend& backend, SpriteLibrary& sprites);
    ~Gui();

    void rect(const ScreenRect& area, Color color);
    void texture(const ScreenRect& area, TextureId texture, Color tint = Color::white());
    // Word-wrapped to the rectangle's width; returns the height the text takes.
    float label(const ScreenRect& area, const std::string& rich_text, int font_size = 16,
                Color color = Color::white());
    // Width and height of rich text wrapped to wrap_width (0: one line per newline).
    Vec2 measure(const std::string& rich_text, int font_size = 16, float wrap_width = 0);

    // A clipped view onto content of content_size, scrolled by `scroll` (pixels down from the
    // content's top and right from its left, kept within range). Draws between begin and end
    // are given in content coordinates: (0, 0) is the content's bottom left.
    void begin_scroll_view(const ScreenRect& view, Vec2 content_size, Vec2& scroll);
    void end_scroll_view();

    // Called by the render system around the overlay pass.
    void begin_frame();
    void end_frame();

  private:
    struct TextTexture {
        TextureId texture = kNoTexture;
        PixelSize size;
        bool used = false;
    };
    struct Scroll {
        ScreenRect view;
        Vec2 offset;  // added to content coordinates
    };

    struct Layout {
        std::vector<TextLine> lines;
        bool used = false;
    };
    using LayoutKey = std::tuple<std::string, int, float, float, float, float, float>;

    ScreenRect placed(const ScreenRect& r) const;
    const TextTexture& text_texture(const std::string& text, int size);
    // Laid out once and kept while it is drawn or measured every frame.
    const std::vector<TextLine>& lines(const std::string& rich_text, int size, float wrap,
                                       Color color);

    DrawBackend& backend_;
    SpriteLibrary& sprites_;
    Font font_;
    std::map<std::pair<std::string, int>, TextTexture> texts_;
    std::map<LayoutKey, Layout> layouts_;
    std::vector<TextLine> unkept_;
    std::vector<Scroll> scrolls_;
};

}  // namespace engine
