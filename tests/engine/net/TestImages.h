#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <initializer_list>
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

// A grey progressive JPEG of 2048 x 2048 pixels written by hand: one DC scan, then the same
// AC scan `ac_scans` times. Each AC scan costs a few bytes (one end-of-band run over every
// block) but a pass over the whole picture, so many of them make a small file that takes
// the decoder a long time.
inline std::string progressive_jpeg(int ac_scans) {
    auto segment = [](unsigned char marker, const std::string& body) {
        std::string s = {'\xFF', static_cast<char>(marker),
                         static_cast<char>((body.size() + 2) >> 8),
                         static_cast<char>((body.size() + 2) & 0xFF)};
        return s + body;
    };
    auto bytes = [](std::initializer_list<int> values) {
        std::string s;
        for (int v : values) s += static_cast<char>(v);
        return s;
    };
    std::string out = bytes({0xFF, 0xD8});
    out += segment(0xDB, bytes({0x00}) + std::string(64, '\x01'));
    out += segment(0xC2, bytes({8, 0x08, 0x00, 0x08, 0x00, 1, 1, 0x11, 0}));
    // DC table: category 0 has the one-bit code "0"; AC table: a run of 2^14 blocks plus 14
    // bits ("0" and then fourteen zeros make 16384 blocks).
    out += segment(0xC4, bytes({0x00, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00}));
    out += segment(0xC4, bytes({0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0}));
    // 65536 blocks of one bit each, then four runs of 16384 blocks (60 bits and 4 of padding).
    out += segment(0xDA, bytes({1, 1, 0x00, 0, 0, 0})) + std::string(8192, '\0');
    std::string ac = segment(0xDA, bytes({1, 1, 0x00, 1, 63, 0})) + std::string(7, '\0') + '\x0F';
    for (int i = 0; i < ac_scans; ++i) out += ac;
    return out + bytes({0xFF, 0xD9});
}

}  // namespace engine::testing
