#pragma once

#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawBackend.h"

namespace engine {

// Draws into a resizable SDL window, with the accelerated renderer where there is one and the
// software renderer otherwise. Engine coordinates have y up; this is the one place that flips.
class SdlBackend : public DrawBackend {
  public:
    // Null (with an error logged) when no window can be opened.
    static std::unique_ptr<SdlBackend> open(const std::string& title, PixelSize size);
    ~SdlBackend() override;

    SDL_Window* window() const { return window_; }

    PixelSize screen_size() const override;
    TextureId create_texture(const Image& image) override;
    TextureId create_target(PixelSize size) override;
    void destroy_texture(TextureId texture) override;
    PixelSize texture_size(TextureId texture) const override;
    void set_target(TextureId target) override;
    void clear(Color color) override;
    void set_clip(std::optional<ScreenRect> clip) override;
    void draw_triangles(TextureId texture, std::span<const Vertex> vertices,
                        std::span<const int> indices) override;
    void fill_rect(const ScreenRect& rect, Color color) override;
    void draw_texture(TextureId texture, const ScreenRect& dest, Color tint, UvRect uv) override;
    void present() override;
    bool read_pixels(Image& out) override;

  private:
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer);
    SDL_Texture* find(TextureId texture) const;
    TextureId add(SDL_Texture* texture);
    float target_height() const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::map<TextureId, SDL_Texture*> textures_;
    TextureId next_id_ = 1;
    TextureId target_ = kNoTexture;
    std::vector<SDL_Vertex> vertices_;
};

}  // namespace engine
