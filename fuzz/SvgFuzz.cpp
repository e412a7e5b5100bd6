// Placeholder art as damage or a careless edit might leave it: the size is read or refused, and
// a drawing that is drawn fills exactly the pixels asked for.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/render/SvgImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto declared = engine::read_svg_size(text, error);
    if (!declared) return 0;
    // Small pictures: the reader, not the size of the raster, is what is tried here.
    const engine::PixelSize pixels{std::clamp(static_cast<int>(declared->width), 1, 96),
                                   std::clamp(static_cast<int>(declared->height), 1, 96)};
    engine::Image image;
    if (engine::rasterise_svg(text, pixels, image, error) &&
        (image.width != pixels.width || image.height != pixels.height ||
         image.rgba.size() != static_cast<std::size_t>(pixels.width) * pixels.height * 4))
        __builtin_trap();  // drawn at another size than asked
    return 0;
}
