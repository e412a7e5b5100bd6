#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <string>

namespace test_support {

// A w x h picture of one colour, encoded as PNG or JPEG in memory.
inline std::string encoded_picture(int w, int h, bool jpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    std::string buf(65536, '\0');
    SDL_RWops* rw = SDL_RWFromMem(buf.data(), static_cast<int>(buf.size()));
    if (jpeg)
        IMG_SaveJPG_RW(s, rw, 0, 90);
    else
        IMG_SavePNG_RW(s, rw, 0);
    buf.resize(static_cast<std::size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return buf;
}

inline std::string png_bytes(int w, int h) {
    return encoded_picture(w, h, false);
}

inline std::string jpeg_bytes(int w, int h) {
    return encoded_picture(w, h, true);
}

}  // namespace test_support
