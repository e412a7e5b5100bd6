#include "engine/net/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace engine {

namespace {

std::uint32_t big_endian(const std::string& b, std::size_t at, int count) {
    std::uint32_t v = 0;
    for (int i = 0; i < count; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

std::optional<std::pair<int, int>> png_size(const std::string& b) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (b.size() < 24 || std::memcmp(b.data(), signature, 8) != 0 || b.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    return std::make_pair(
        static_cast<int>(std::min<std::uint32_t>(big_endian(b, 16, 4), 1u << 30)),
        static_cast<int>(std::min<std::uint32_t>(big_endian(b, 20, 4), 1u << 30)));
}

bool is_start_of_frame(unsigned char m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

std::optional<std::pair<int, int>> jpeg_size(const std::string& b) {
    if (b.size() < 4 || static_cast<unsigned char>(b[0]) != 0xFF ||
        static_cast<unsigned char>(b[1]) != 0xD8)
        return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF) return std::nullopt;
        unsigned char marker = static_cast<unsigned char>(b[i + 1]);
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        std::size_t length = big_endian(b, i + 2, 2);
        if (is_start_of_frame(marker)) {
            if (i + 9 > b.size()) return std::nullopt;
            return std::make_pair(static_cast<int>(big_endian(b, i + 7, 2)),
                                  static_cast<int>(big_endian(b, i + 5, 2)));
        }
        if (length < 2) return std::nullopt;
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> image_header_size(const std::string& bytes) {
    if (auto s = png_size(bytes)) return s;
    return jpeg_size(bytes);
}

std::optional<DecodedImage> decode_image(const std::string& bytes, const ImageLimits& limits,
                                         std::string& error) {
    if (bytes.size() > limits.max_bytes) {
        error = "image of " + std::to_string(bytes.size()) + " bytes is over the limit";
        return std::nullopt;
    }
    auto size = image_header_size(bytes);
    if (!size) {
        error = "not a PNG or JPEG image";
        return std::nullopt;
    }
    if (size->first <= 0 || size->second <= 0 || size->first > limits.max_side ||
        size->second > limits.max_side) {
        error = "image of " + std::to_string(size->first) + "x" + std::to_string(size->second) +
                " pixels is over the limit";
        return std::nullopt;
    }
    SDL_Surface* loaded =
        IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    SDL_Surface* rgba =
        loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded) SDL_FreeSurface(loaded);
    if (!rgba) {
        error = std::string("image cannot be decoded: ") + IMG_GetError();
        return std::nullopt;
    }
    DecodedImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(
            image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
            static_cast<const std::uint8_t*>(rgba->pixels) +
                static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
            static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
