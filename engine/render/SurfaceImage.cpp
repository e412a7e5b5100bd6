/*
 * Copies an SDL surface into a tightly packed RGBA image; the caller still owns the surface passed
 * in, and only the converted copy is freed here.
 */
#include "engine/render/SurfaceImage.h"

#include <SDL.h>

#include <cstring>

namespace engine {

Image image_from_surface(SDL_Surface* surface) {
    Image out;
    if (!surface) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    // Rows are copied singly because pitch can exceed width * 4 bytes.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * out.width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace engine
