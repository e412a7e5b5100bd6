/*
 * Checks that text with colour tags becomes coloured runs and that those runs are then broken into
 * lines. Text goes through parse_rich_text first and its runs feed layout_text, so the layout
 * tests depend on the parser too. A measure based on byte count takes the place of a font, which
 * makes the expected widths and offsets plain arithmetic.
 */
#include <gtest/gtest.h>

#include "engine/render/RichText.h"
#include "engine/render/TextLayout.h"

using namespace engine;

namespace {

const Color kWhite = Color::white();
const Color kRed{1, 0, 0, 1};
// The tag spells this alpha as hex 80, which is 128, so the constant uses the same division by 255
// and not a rounded 0.5.
const Color kHalfBlue{0, 0, 1, 128 / 255.0f};

// Joins the pieces of each line, so the wrapping cases compare text without caring where a line is
// split into pieces. A line with no pieces gives an empty string.
std::vector<std::string> line_texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        std::string s;
        for (const auto& p : line.pieces) s += p.text;
        out.push_back(s);
    }
    return out;
}

// Every byte is 10 px wide; a CJK character (3 bytes) is 30 px.
float fixed_width(const std::string& s) {
    return 10.0f * static_cast<float>(s.size());
}

}  // namespace

TEST(RichText, ColourTagsSplitRuns) {
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // A closing tag brings back the outer colour, and an unclosed one lasts to the end. A stray
    // closing tag or an unreadable colour stays in the text as written.
    const Case cases[] = {
        {"plain", {{"plain", kWhite}}},
        {"a<color=#FF0000FF>b</color>c", {{"a", kWhite}, {"b", kRed}, {"c", kWhite}}},
        {"<color=#ff0000>x<color=#0000FF80>y</color>z</color>",
         {{"x", kRed}, {"y", kHalfBlue}, {"z", kRed}}},
        {"<color=#FF0000>open to the end", {{"open to the end", kRed}}},
        {"a < b </color> <color=oops>", {{"a < b </color> <color=oops>", kWhite}}},
        {"", {}},
    };
    for (const Case& c : cases) {
        auto runs = parse_rich_text(c.text, kWhite);
        // Must stop here on a mismatch, because the loop below indexes both lists by the parsed
        // count.
        ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
            EXPECT_EQ(runs[i].color, c.runs[i].color) << c.text;
        }
    }
}

TEST(TextLayout, WrapsAtSpacesCjkAndNewlines) {
    struct Case {
        const char* text;
        float wrap;
        std::vector<std::string> lines;
    };
    // A wrap of 0 means no limit. At 70 px "one two" is 7 bytes and fits exactly, and the space at
    // the break is dropped. A word too long for 40 px is cut after 4 letters, and at 60 px two CJK
    // characters fit per line with no space needed. Empty text still gives one line.
    const Case cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 70, {"one two", "three"}},
        {"one\ntwo", 0, {"one", "two"}},
        {"abcdefghij", 40, {"abcd", "efgh", "ij"}},
        {"\xE6\xB5\xB7\xE6\xB4\x8B\xE7\x94\x9F\xE7\x89\xA9",
         60,
         {"\xE6\xB5\xB7\xE6\xB4\x8B", "\xE7\x94\x9F\xE7\x89\xA9"}},
        {"", 50, {""}},
    };
    for (const Case& c : cases) {
        auto lines = layout_text(parse_rich_text(c.text, kWhite), c.wrap, fixed_width);
        EXPECT_EQ(line_texts(lines), c.lines) << c.text;
        for (const auto& line : lines) {
            if (c.wrap > 0) {
                EXPECT_LE(line.width, c.wrap) << c.text;
            }
        }
    }
}

TEST(TextLayout, ColoursSurviveWrappingAndPiecesAreOffset) {
    // "ab " takes 30 px, so "cd" starts at 30 and ends exactly at the limit of 50, which pushes
    // "ef" to the second line.
    auto lines =
        layout_text(parse_rich_text("ab <color=#FF0000FF>cd ef</color>", kWhite), 50, fixed_width);
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].pieces.size(), 2u);
    EXPECT_EQ(lines[0].pieces[1].text, "cd");
    EXPECT_EQ(lines[0].pieces[1].color, kRed);
    EXPECT_FLOAT_EQ(lines[0].pieces[1].x, 30);
    ASSERT_EQ(lines[1].pieces.size(), 1u);
    EXPECT_EQ(lines[1].pieces[0].text, "ef");
    EXPECT_EQ(lines[1].pieces[0].color, kRed);
}
