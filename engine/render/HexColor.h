#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

// The value of one hexadecimal digit, or -1.
int hex_digit(char c);

// "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<Color> parse_hex_color(std::string_view text);

}  // namespace engine
