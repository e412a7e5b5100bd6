#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Pixels in R, G, B, A byte order, rows top to bottom without padding.
struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

struct ImageLimits {
    std::size_t max_bytes = 8 * 1024 * 1024;
    int max_side = 2048;
};

// Width and height read from a PNG or JPEG header, before any pixel is decoded.
std::optional<std::pair<int, int>> image_header_size(const std::string& bytes);

// Decodes a downloaded PNG or JPEG. Files over the limits are refused before decoding, so a
// small file claiming a huge picture cannot exhaust memory.
std::optional<DecodedImage> decode_image(const std::string& bytes, const ImageLimits& limits,
                                         std::string& error);

}  // namespace engine
