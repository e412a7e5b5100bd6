/*
 * Rasterises a JSON sprite description into an RGBA image. After checking size and scale, it
 * starts from fully transparent pixels and paints the shapes in list order, testing each pixel
 * against the shape and blending where it falls inside. Coordinates travel as a flat list whose
 * length is checked before painting, so the inside tests index it directly. A bad entry throws,
 * and no partly painted image is returned.
 */
#include "engine/render/PlaceholderArt.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "engine/render/HexColor.h"

namespace engine {

namespace {

constexpr int kMaxSide = 2048;

std::vector<float> numbers(const nlohmann::json& j, std::size_t count, const char* what) {
    if (!j.is_array() || j.size() != count)
        throw std::runtime_error(std::string(what) + " needs " + std::to_string(count) +
                                 " numbers");
    std::vector<float> out;
    for (const auto& v : j) {
        if (!v.is_number()) throw std::runtime_error(std::string(what) + " needs numbers");
        out.push_back(v.get<float>());
    }
    return out;
}

// Each edge value tells on which side of that edge the point lies. Inside, all three agree in
// sign; accepting either sign lets the corners come in any winding order, and zero puts points on
// an edge inside.
bool inside_triangle(float px, float py, const std::vector<float>& t) {
    auto edge = [&](int a, int b) {
        return (t[b * 2] - t[a * 2]) * (py - t[a * 2 + 1]) -
               (t[b * 2 + 1] - t[a * 2 + 1]) * (px - t[a * 2]);
    };
    float e0 = edge(0, 1), e1 = edge(1, 2), e2 = edge(2, 0);
    return (e0 >= 0 && e1 >= 0 && e2 >= 0) || (e0 <= 0 && e1 <= 0 && e2 <= 0);
}

bool inside_shape(const std::string& shape, float px, float py, const std::vector<float>& at) {
    // Left and top edges are included, right and bottom are not, so rects that touch share no
    // pixel. From x 2 with width 3, pixels 2, 3 and 4 are covered.
    if (shape == "rect")
        return px >= at[0] && px < at[0] + at[2] && py >= at[1] && py < at[1] + at[3];
    if (shape == "ellipse") {
        float rx = at[2] / 2, ry = at[3] / 2;
        // Also keeps the divisions below away from zero.
        if (rx <= 0 || ry <= 0) return false;
        float dx = (px - at[0] - rx) / rx, dy = (py - at[1] - ry) / ry;
        return dx * dx + dy * dy <= 1.0f;
    }
    return inside_triangle(px, py, at);
}

// Paints colour over a pixel with ordinary alpha blending.
void blend(std::uint8_t* px, Color c) {
    float a = clamp01(c.a);
    float src[3] = {c.r, c.g, c.b};
    // Half-transparent white over opaque black gives 128 in each colour channel, and alpha stays
    // 255.
    for (int i = 0; i < 3; ++i)
        px[i] = static_cast<std::uint8_t>(std::lround(clamp01(src[i]) * 255 * a + px[i] * (1 - a)));
    px[3] = static_cast<std::uint8_t>(std::lround(a * 255 + px[3] * (1 - a)));
}

void paint(Image& image, const nlohmann::json& s) {
    if (!s.is_object()) throw std::runtime_error("a shape must be an object");
    std::string shape = s.value("shape", "");
    std::size_t count = shape == "triangle" ? 6 : 4;
    if (shape != "rect" && shape != "ellipse" && shape != "triangle")
        throw std::runtime_error("unknown shape \"" + shape + "\"");
    std::vector<float> at = numbers(s.value("at", nlohmann::json()), count, "\"at\"");
    auto color = parse_hex_color(s.value("color", ""));
    if (!color) throw std::runtime_error("a shape needs \"color\": \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Pixels are tested at their centres, hence the added half. The loops stay within the image,
    // so shapes reaching past it are cropped.
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if (inside_shape(shape, x + 0.5f, y + 0.5f, at))
                blend(&image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4], *color);
}

}  // namespace

PlaceholderArt PlaceholderArt::from_description(const nlohmann::json& d) {
    if (!d.is_object()) throw std::runtime_error("a sprite description must be an object");
    std::vector<float> size = numbers(d.value("size", nlohmann::json()), 2, "\"size\"");
    // Fractions are cut off before the range check, so a side of 0.5 becomes 0 and is refused.
    int w = static_cast<int>(size[0]), h = static_cast<int>(size[1]);
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
        throw std::runtime_error("\"size\" must be 1.." + std::to_string(kMaxSide) + " pixels");
    PlaceholderArt art;
    art.pixels_per_unit = d.value("pixels_per_unit", 100.0f);
    // Negating the test makes a NaN fail too.
    if (!(art.pixels_per_unit > 0)) throw std::runtime_error("\"pixels_per_unit\" must be > 0");
    art.image.width = w;
    art.image.height = h;
    art.image.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0);
    const auto& shapes = d.value("shapes", nlohmann::json::array());
    if (!shapes.is_array()) throw std::runtime_error("\"shapes\" must be a list");
    for (const auto& s : shapes) paint(art.image, s);
    return art;
}

}  // namespace engine
