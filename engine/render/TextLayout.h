#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/render/RichText.h"

namespace engine {

// One piece of a laid-out line: text in one colour at an x offset from the line start.
struct PlacedText {
    std::string text;
    Color color;
    float x = 0;
    float width = 0;
};

struct TextLine {
    std::vector<PlacedText> pieces;
    float width = 0;
};

// Width in pixels of a piece of UTF-8 text in the font being laid out.
using MeasureText = std::function<float(const std::string&)>;

// Breaks runs into lines no wider than wrap_width (0: no wrapping) at spaces, before and after
// CJK characters (which take no spaces), and at newlines. A word wider than the line is broken
// between characters.
std::vector<TextLine> layout_text(const std::vector<TextRun>& runs, float wrap_width,
                                  const MeasureText& measure);

}  // namespace engine
