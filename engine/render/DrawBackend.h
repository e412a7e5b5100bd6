#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/render/DrawTypes.h"

namespace engine {

// RGBA pixels, 4 bytes per pixel, rows from the top.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// What the renderers draw through: textured or coloured triangles, rectangles and textures in
// screen pixels with the origin at the bottom left. The window backend flips y at its edge; the
// null backend only keeps sizes and counts, so headless runs take the same paths.
class DrawBackend {
  public:
    virtual ~DrawBackend() = default;

    // The size of the drawing surface (the window, or the reference size when headless).
    virtual PixelSize screen_size() const = 0;

    // A texture from RGBA pixels (rows from the top). Returns kNoTexture on failure.
    virtual TextureId create_texture(const Image& image) = 0;
    // A texture that can be drawn into with set_target.
    virtual TextureId create_target(PixelSize size) = 0;
    virtual void destroy_texture(TextureId texture) = 0;
    virtual PixelSize texture_size(TextureId texture) const = 0;

    // Where the next draws go: a target texture, or the screen for kNoTexture.
    virtual void set_target(TextureId target) = 0;
    virtual void clear(Color color) = 0;
    // Limits drawing to a rectangle; nullopt draws everywhere again.
    virtual void set_clip(std::optional<ScreenRect> clip) = 0;

    // Triangles by index into `vertices`; kNoTexture draws vertex colours only.
    virtual void draw_triangles(TextureId texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) = 0;
    virtual void fill_rect(const ScreenRect& rect, Color color) = 0;
    // The uv part of the texture stretched over dest; u0 > u1 or v0 > v1 mirrors it.
    virtual void draw_texture(TextureId texture, const ScreenRect& dest, Color tint,
                              UvRect uv = {}) = 0;

    // Shows the frame just drawn.
    virtual void present() = 0;
    // The pixels of the last frame drawn to the screen; false when there are none.
    virtual bool read_pixels(Image& out) = 0;
};

}  // namespace engine
