#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/render/DrawBackend.h"

namespace engine {

// The size an SVG drawing declares on its root element: `width` and `height` in px (else the
// `viewBox` size), and how many of those px make one world unit (`data-pixels-per-unit`,
// else 100).
struct SvgSize {
    float width = 0, height = 0;
    float pixels_per_unit = 100;
};

// Reads the root <svg> element; nullopt with `error` set when it has no usable size.
std::optional<SvgSize> read_svg_size(const std::string& text, std::string& error);

// No drawing holds more elements than this; placeholder art needs a few dozen.
constexpr std::size_t kMostSvgElements = 2000;
// Each element is drawn over at most the whole picture, so elements x pixels bounds the work
// of one drawing: about a second at this many.
constexpr double kMostSvgElementPixels = 64.0 * 1024 * 1024;

// `wanted`, or the largest size of its shape within kMostSvgElementPixels for this drawing.
PixelSize svg_pixels_within_budget(const std::string& text, PixelSize wanted);

// Draws the SVG anti-aliased into `pixels` (stretched to fit); false with `error` set when the
// rasteriser cannot read it, or it holds more than kMostSvgElements elements or more than
// kMostSvgElementPixels at this size.
bool rasterise_svg(const std::string& text, PixelSize pixels, Image& out, std::string& error);

}  // namespace engine
