#pragma once

#include <map>

#include "engine/render/DrawBackend.h"

namespace engine {

// Counts of what one frame drew; headless tests read them.
struct DrawStats {
    int triangle_calls = 0;
    int triangles = 0;
    int rects = 0;
    int textures = 0;
    int frames = 0;
};

// A backend that draws nothing: it keeps texture sizes and counts draws, so a headless run
// walks the same code as a windowed one.
class NullBackend : public DrawBackend {
  public:
    explicit NullBackend(PixelSize screen = {1280, 720}) : screen_(screen) {}

    PixelSize screen_size() const override { return screen_; }
    void set_screen_size(PixelSize size) { screen_ = size; }

    TextureId create_texture(const Image& image) override;
    TextureId create_target(PixelSize size) override;
    void destroy_texture(TextureId texture) override { sizes_.erase(texture); }
    PixelSize texture_size(TextureId texture) const override;

    void set_target(TextureId target) override { target_ = target; }
    void clear(Color) override {}
    void set_clip(std::optional<ScreenRect>) override {}

    void draw_triangles(TextureId texture, std::span<const Vertex> vertices,
                        std::span<const int> indices) override;
    void fill_rect(const ScreenRect& rect, Color color) override;
    void draw_texture(TextureId texture, const ScreenRect& dest, Color tint, UvRect uv) override;

    void present() override;
    bool read_pixels(Image&) override { return false; }

    // What the frame in progress has drawn so far, and the last presented frame.
    const DrawStats& current() const { return current_; }
    const DrawStats& last_frame() const { return last_; }
    std::size_t texture_count() const { return sizes_.size(); }

  private:
    TextureId add(PixelSize size);

    PixelSize screen_;
    std::map<TextureId, PixelSize> sizes_;
    TextureId next_id_ = 1;
    TextureId target_ = kNoTexture;
    DrawStats current_;
    DrawStats last_;
};

}  // namespace engine
