// Downloaded picture bytes: whatever they claim, nothing over the limits is ever made.
#include <cstdint>
#include <string>

#include "engine/net/ImageDecode.h"

// Decodes the input with the side limit set to 512 and traps if a returned picture is larger or
// does not hold exactly four bytes per pixel: 2 by 3 needs 24. Input that yields no picture
// passes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ImageLimits limits;
    limits.max_side = 512;
    std::string error;
    auto image =
        engine::decode_image(std::string(reinterpret_cast<const char*>(data), size), limits, error);
    if (image && (image->width > limits.max_side || image->height > limits.max_side ||
                  image->rgba.size() != static_cast<std::size_t>(image->width) *
                                            static_cast<std::size_t>(image->height) * 4))
        __builtin_trap();
    return 0;
}
