/*
 * Carries out the engine's draw calls through an SDL renderer, with texture ids mapped to the SDL
 * textures this class owns. Positions arrive with y up and are flipped against the height of the
 * current target, so the target has to be set before the clip and the drawing that belong to it.
 * open acquires the video subsystem, the window and the renderer in that order, and the destructor
 * releases them in reverse.
 */
#include "engine/render/SdlBackend.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {

Uint8 channel(float v) {
    // Clamping first keeps the product inside a byte; rounding then maps 0.5 to 127.5 and so to
    // 128.
    return static_cast<Uint8>(std::lround(clamp01(v) * 255));
}

SDL_Color sdl_color(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::open(const std::string& title, PixelSize size) {
    // SDL counts subsystem starts, so each failure after this one has to give its start back with
    // SDL_QuitSubSystem.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("Cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::error(std::string("Cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::error(std::string("Cannot make a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0)
        Log::info(std::string("Drawing with the ") + info.name + " renderer");
    // The constructor is private, which std::make_unique could not reach. From here the backend
    // owns both the window and the renderer.
    return std::unique_ptr<SdlBackend>(new SdlBackend(window, renderer));
}

SdlBackend::SdlBackend(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer) {
    // This mode governs fill_rect; textures carry a blend mode of their own, which add sets.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlBackend::~SdlBackend() {
    // Textures belong to their renderer and SDL frees them along with it, so they must go first;
    // destroying them afterwards would use dead pointers.
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

PixelSize SdlBackend::screen_size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {w, h};
}

// Takes ownership of the texture and hands out its id. Null is accepted, so both creating methods
// can pass on SDL's result unchecked. Ids count upwards and a destroyed one is not given out
// again, so a stale id finds nothing instead of another picture.
TextureId SdlBackend::add(SDL_Texture* texture) {
    if (!texture) {
        Log::warning(std::string("Cannot make a texture: ") + SDL_GetError());
        return kNoTexture;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Sprites are drawn scaled; smooth sampling keeps their anti-aliased edges.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    TextureId id = next_id_++;
    textures_[id] = texture;
    return id;
}

TextureId SdlBackend::create_texture(const Image& image) {
    // SDL reads height times pitch bytes from the buffer, so a short one would be read past its
    // end. A 2x2 image must hold exactly 16 bytes.
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return kNoTexture;
    // ABGR8888 names the channels from the highest bits down; on a little-endian machine the bytes
    // therefore lie in memory as R, G, B, A, the order of Image::rgba.
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888,
                                       SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (t) SDL_UpdateTexture(t, nullptr, image.rgba.data(), image.width * 4);
    return add(t);
}

TextureId SdlBackend::create_target(PixelSize size) {
    if (size.width <= 0 || size.height <= 0) return kNoTexture;
    // Only a texture made with target access can be drawn into, so the ids from create_texture do
    // not serve as targets.
    return add(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                 size.width, size.height));
}

void SdlBackend::destroy_texture(TextureId texture) {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    // Goes back to the window first. Otherwise target_ would name a missing texture, and
    // target_height would flip against a height of 0.
    if (target_ == texture) set_target(kNoTexture);
    SDL_DestroyTexture(it->second);
    textures_.erase(it);
}

SDL_Texture* SdlBackend::find(TextureId texture) const {
    auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : it->second;
}

// An unknown id gives 0x0.
PixelSize SdlBackend::texture_size(TextureId texture) const {
    SDL_Texture* t = find(texture);
    int w = 0, h = 0;
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return {w, h};
}

// The height that every y flip subtracts from: that of the target texture while one is set, else
// that of the screen.
float SdlBackend::target_height() const {
    if (target_ != kNoTexture) return static_cast<float>(texture_size(target_).height);
    return static_cast<float>(screen_size().height);
}

void SdlBackend::set_target(TextureId target) {
    SDL_Texture* t = find(target);
    // An unknown id selects the window, as a null texture does for SDL, so target_ and SDL's own
    // target agree.
    target_ = t ? target : kNoTexture;
    SDL_SetRenderTarget(renderer_, t);
}

void SdlBackend::clear(Color color) {
    SDL_Color c = sdl_color(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // SDL clears the whole target here, whatever clip rectangle is set.
    SDL_RenderClear(renderer_);
}

void SdlBackend::set_clip(std::optional<ScreenRect> clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // The engine's rectangle starts at its lower edge, SDL's at its upper one. With a target 600
    // high, y 10 and height 20 give a top of 600 - 10 - 20 = 570.
    float h = target_height();
    SDL_Rect r{static_cast<int>(std::floor(clip->x)),
               static_cast<int>(std::floor(h - clip->y - clip->height)),
               static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlBackend::draw_triangles(TextureId texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    float h = target_height();
    // The buffer is a member so that its storage is reused from call to call; clearing it keeps
    // the capacity.
    vertices_.clear();
    for (const Vertex& v : vertices)
        vertices_.push_back(
            {{v.position.x, h - v.position.y}, sdl_color(v.color), {v.uv.x, v.uv.y}});
    // A null texture is valid here: the triangles are then filled with their vertex colours alone.
    // The v coordinates are passed on unflipped, unlike the positions.
    SDL_RenderGeometry(renderer_, find(texture), vertices_.data(),
                       static_cast<int>(vertices_.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void SdlBackend::fill_rect(const ScreenRect& rect, Color color) {
    SDL_Color c = sdl_color(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_FRect r{rect.x, target_height() - rect.y - rect.height, rect.width, rect.height};
    SDL_RenderFillRectF(renderer_, &r);
}

void SdlBackend::draw_texture(TextureId texture, const ScreenRect& dest, Color tint, UvRect uv) {
    SDL_Texture* t = find(texture);
    if (!t) return;
    SDL_Color c = sdl_color(tint);
    // Colour and alpha modulation stay on the texture after the call, so they are set for each
    // draw, even for a white tint.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    PixelSize size = texture_size(texture);
    int flip = SDL_FLIP_NONE;
    // A reversed range asks for a mirrored picture, but SDL needs a source rectangle of positive
    // size, so the ends are swapped and the mirroring becomes a flip flag. With a texture 64 wide,
    // u from 1 to 0.5 becomes 0.5 to 1: source x 32, width 32, flipped horizontally.
    if (uv.u0 > uv.u1) {
        std::swap(uv.u0, uv.u1);
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (uv.v0 > uv.v1) {
        std::swap(uv.v0, uv.v1);
        flip |= SDL_FLIP_VERTICAL;
    }
    SDL_Rect src{static_cast<int>(uv.u0 * size.width), static_cast<int>(uv.v0 * size.height),
                 static_cast<int>(std::lround((uv.u1 - uv.u0) * size.width)),
                 static_cast<int>(std::lround((uv.v1 - uv.v0) * size.height))};
    SDL_FRect dst{dest.x, target_height() - dest.y - dest.height, dest.width, dest.height};
    // The plain copy is the fast path of the software renderer; flips need the general one.
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(renderer_, t, &src, &dst);
    else
        SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
}

void SdlBackend::present() {
    SDL_RenderPresent(renderer_);
}

// Has to run before present, since SDL leaves the back buffer's contents undefined after showing
// it. On failure out may already have been resized, so its pixels mean nothing unless this returns
// true.
bool SdlBackend::read_pixels(Image& out) {
    PixelSize size = screen_size();
    if (size.width <= 0 || size.height <= 0) return false;
    out.width = size.width;
    out.height = size.height;
    out.rgba.resize(static_cast<std::size_t>(size.width) * size.height * 4);
    return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, out.rgba.data(),
                                size.width * 4) == 0;
}

}  // namespace engine
