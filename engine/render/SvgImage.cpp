/*
 * Turns SVG text into pixels in three steps that share no state, each scanning the text afresh.
 * First the declared size is read from the root tag by plain string search, not by an XML parser.
 * A caller then picks a raster size and has it shrunk until element count times pixels fits the
 * work limit. Last, the limits are checked again before SDL_image draws the text, and the surface
 * is copied into an Image. Failures come back as a false or empty result with a message in
 * `error`.
 */
#include "engine/render/SvgImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/render/SurfaceImage.h"

namespace engine {

namespace {

// A drawing bigger than this is taken for a mistake rather than rasterised.
constexpr float kLargestDeclaredSide = 8192;

bool is_space(char c) {
    // The cast matters: std::isspace is undefined for negative values, which bytes of UTF-8 text
    // can be where char is signed.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// The text of the root <svg ...> tag, without the brackets; empty when there is none.
std::string root_tag(const std::string& text) {
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        // Comments are skipped whole, so an <svg> tag mentioned inside one is not taken for the
        // root.
        if (text.compare(at, 4, "<!--") == 0) {
            at = text.find("-->", at);
            if (at == std::string::npos) return {};
            continue;
        }
        // The character after the name must end it, so a longer name such as <svgfoo> does not
        // match.
        if (text.compare(at, 4, "<svg") == 0 && at + 4 < text.size() &&
            (is_space(text[at + 4]) || text[at + 4] == '>'))
            break;
        ++at;
    }
    if (at == std::string::npos) return {};
    char quote = '\0';
    for (std::size_t i = at + 4; i < text.size(); ++i) {
        char c = text[i];
        // Inside a quoted value a '>' is ordinary text; only the quote that opened the value
        // closes it.
        if (quote) {
            if (c == quote) quote = '\0';
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return text.substr(at + 4, i - at - 4);
        }
    }
    return {};
}

// Finds the value of a whole attribute name: "width" passes over stroke-width, where no space
// comes before it, and over widths, where no '=' follows. An unquoted or unclosed value gives
// nullopt.
std::optional<std::string> attribute(const std::string& tag, const std::string& name) {
    std::size_t at = 0;
    while ((at = tag.find(name, at)) != std::string::npos) {
        bool starts_word = at > 0 && is_space(tag[at - 1]);
        std::size_t i = at + name.size();
        while (i < tag.size() && is_space(tag[i])) ++i;
        if (starts_word && i < tag.size() && tag[i] == '=') {
            ++i;
            while (i < tag.size() && is_space(tag[i])) ++i;
            if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
            std::size_t end = tag.find(tag[i], i + 1);
            if (end == std::string::npos) return std::nullopt;
            return tag.substr(i + 1, end - i - 1);
        }
        at += name.size();
    }
    return std::nullopt;
}

// A length in px: a plain number or one ending in "px". Other units are not placeholder art.
std::optional<float> px_length(const std::optional<std::string>& value) {
    if (!value) return std::nullopt;
    const char* begin = value->c_str();
    char* end = nullptr;
    float v = std::strtof(begin, &end);
    if (end == begin) return std::nullopt;
    std::string rest(end);
    if (!rest.empty() && rest != "px") return std::nullopt;
    return v;
}

// Elements of the drawing (tags that open one), counted before the rasteriser sees it: its
// cost grows faster than the count, and a placeholder needs a few dozen.
std::size_t element_count(const std::string& text) {
    // Closing tags, comments and declarations have '/', '!' or '?' after the '<' and are not
    // counted; the root itself is.
    std::size_t n = 0;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1))
        if (at + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[at + 1]))) ++n;
    return n;
}

bool usable(float side) {
    return std::isfinite(side) && side > 0 && side <= kLargestDeclaredSide;
}

}  // namespace

std::optional<SvgSize> read_svg_size(const std::string& text, std::string& error) {
    std::string tag = root_tag(text);
    if (tag.empty()) {
        error = "no <svg> element";
        return std::nullopt;
    }
    SvgSize size;
    auto width = px_length(attribute(tag, "width"));
    auto height = px_length(attribute(tag, "height"));
    // Both lengths must parse, so width="100%" falls back to the viewBox even when height is fine.
    if (width && height) {
        size.width = *width;
        size.height = *height;
    } else if (auto box = attribute(tag, "viewBox")) {
        float v[4] = {0, 0, 0, 0};
        const char* p = box->c_str();
        // The four numbers are min-x, min-y, width and height: "0 0 64 32" gives 64 by 32. A
        // missing number parses as 0 without moving on, and the size check below then rejects it.
        for (float& f : v) {
            char* end = nullptr;
            f = std::strtof(p, &end);
            p = end;
            while (*p == ',' || is_space(*p)) ++p;
        }
        size.width = v[2];
        size.height = v[3];
    }
    if (!usable(size.width) || !usable(size.height)) {
        error = "the <svg> element needs width and height (px) or a viewBox, each 1.." +
                std::to_string(static_cast<int>(kLargestDeclaredSide));
        return std::nullopt;
    }
    if (auto ppu = attribute(tag, "data-pixels-per-unit")) {
        size.pixels_per_unit = std::strtof(ppu->c_str(), nullptr);
        // Written as a negated comparison so that NaN is refused as well.
        if (!(size.pixels_per_unit > 0) || !std::isfinite(size.pixels_per_unit)) {
            error = "data-pixels-per-unit must be a number above 0";
            return std::nullopt;
        }
    }
    return size;
}

PixelSize svg_pixels_within_budget(const std::string& text, PixelSize wanted) {
    const double work = static_cast<double>(std::max<std::size_t>(element_count(text), 1)) *
                        wanted.width * wanted.height;
    if (work <= kMostSvgElementPixels) return wanted;
    // Work grows with the square of the side, hence the root. 100 elements at 2048 x 2048 are 6.25
    // times the limit, so shrink is 0.4 and each side becomes 819, rounded down to stay within it.
    const double shrink = std::sqrt(kMostSvgElementPixels / work);
    auto side = [&](int s) { return std::max(1, static_cast<int>(s * shrink)); };
    return {side(wanted.width), side(wanted.height)};
}

bool rasterise_svg(const std::string& text, PixelSize pixels, Image& out, std::string& error) {
    const std::size_t elements = element_count(text);
    if (elements > kMostSvgElements) {
        error = "the drawing holds more than " + std::to_string(kMostSvgElements) + " elements";
        return false;
    }
    if (static_cast<double>(elements) * pixels.width * pixels.height > kMostSvgElementPixels) {
        error = "the drawing's " + std::to_string(elements) + " elements are too many for " +
                std::to_string(pixels.width) + " x " + std::to_string(pixels.height) + " pixels";
        return false;
    }
    // The stream reads the string's own memory without copying it, so `text` must outlive it.
    SDL_RWops* source = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!source) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(source, pixels.width, pixels.height);
    SDL_RWclose(source);
    if (!surface) {
        error = IMG_GetError();
        return false;
    }
    out = image_from_surface(surface);
    SDL_FreeSurface(surface);
    if (out.width <= 0) {
        error = "the drawing could not be converted to pixels";
        return false;
    }
    return true;
}

}  // namespace engine
