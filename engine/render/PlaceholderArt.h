#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/DrawBackend.h"

namespace engine {

// Turns a sprite description into pixels, so every object can be seen and told apart without
// committed image files. A description:
//   {"size": [w, h], "pixels_per_unit": 100, "shapes": [
//      {"shape": "ellipse" | "rect", "at": [x, y, w, h], "color": "#RRGGBB[AA]"},
//      {"shape": "triangle", "at": [x1, y1, x2, y2, x3, y3], "color": "#..."}]}
// Pixel coordinates run from the top left; later shapes paint over earlier ones.
struct PlaceholderArt {
    Image image;
    float pixels_per_unit = 100;

    // Throws std::runtime_error naming what is wrong with the description.
    static PlaceholderArt from_description(const nlohmann::json& description);
};

}  // namespace engine
