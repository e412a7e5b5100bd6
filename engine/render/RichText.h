#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of text in one colour.
struct TextRun {
    std::string text;
    Color color;
};

// Splits text with <color=#RRGGBB[AA]>...</color> tags (nestable) into coloured runs. Anything
// that is not a well-formed tag stays as literal text; an unclosed tag colours to the end.
std::vector<TextRun> parse_rich_text(std::string_view text, Color base);

}  // namespace engine
