#pragma once

#include <atomic>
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
    // The decoder's time; a picture that takes longer is dropped.
    float max_seconds = 2;
    // Each scan of a progressive JPEG is a pass over the whole picture and a few bytes can ask
    // for another, so thousands of them would keep a decoder busy for minutes; ten or so is
    // usual.
    int max_jpeg_scans = 100;
};

// Width and height read from a PNG or JPEG header, before any pixel is decoded.
std::optional<std::pair<int, int>> image_header_size(const std::string& bytes);

// Decodes a downloaded PNG or JPEG; safe on any thread once prepare_image_decoding() has run.
// Files over the limits are refused before decoding, so a small file claiming a huge picture
// cannot exhaust memory, and a decode that runs out of time or is cancelled gives up.
std::optional<DecodedImage> decode_image(const std::string& bytes, const ImageLimits& limits,
                                         std::string& error,
                                         const std::atomic<bool>* cancel = nullptr);

// Sets the decoders up; call it on one thread before decoding on others.
void prepare_image_decoding();

}  // namespace engine
