#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace engine::testing {

// The bytes of a PNG of one colour.
inline std::string png_bytes(int w, int h, Uint8 r = 10, Uint8 g = 20, Uint8 b = 30) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, 255));
    std::string buf(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 + 65536, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    IMG_SavePNG_RW(s, rw, 0);
    buf.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buf;
}

// A PNG signature and header claiming a picture far over the limit, and nothing behind it.
inline std::string huge_png_header() {
    std::string b = png_bytes(1, 1).substr(0, 33);
    const unsigned char side[4] = {0, 0, 0x13, 0x88};  // 5000
    for (int i = 0; i < 4; ++i) b[16 + i] = b[20 + i] = static_cast<char>(side[i]);
    return b;
}

}  // namespace engine::testing
