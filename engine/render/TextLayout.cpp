/*
 * Lays coloured runs of UTF-8 text out into lines of positioned pieces. The runs are first cut
 * into word, space and newline tokens, then fed in order to a line builder that measures each one,
 * places it on the current line or starts a new line. Widths come from the caller's measuring
 * function, token by token, so a line's width is the sum of its tokens' widths.
 */
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

enum class TokenKind { Word, Space, Newline };

struct Token {
    std::string text;
    Color color;
    TokenKind kind;
};

// ASCII and stray continuation bytes count as one byte, so a scan moves on even through malformed
// text.
std::size_t utf8_length(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

char32_t decode(const std::string& s, std::size_t i, std::size_t n) {
    auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[k])); };
    if (n == 1 || i + n > s.size()) return b(i);
    // The mask keeps the lead byte's payload bits, and each further byte adds six. For E4 B8 AD, n
    // is 3 and the mask 0x0F: 4, then 0x138, then 0x4E2D.
    char32_t cp = b(i) & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (b(i + k) & 0x3F);
    return cp;
}

bool is_cjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF);
}

// Characters of a string as UTF-8 pieces.
std::vector<std::string> characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        // The minimum keeps a sequence cut off at the end of the string from reaching past it.
        std::size_t n = std::min(utf8_length(static_cast<unsigned char>(s[i])), s.size() - i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::vector<Token> tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> tokens;
    for (const TextRun& run : runs) {
        std::string word;
        auto flush = [&] {
            if (!word.empty()) tokens.push_back({word, run.color, TokenKind::Word});
            word.clear();
        };
        for (const std::string& ch : characters(run.text)) {
            char32_t cp = decode(ch, 0, ch.size());
            if (ch == "\n") {
                flush();
                tokens.push_back({ch, run.color, TokenKind::Newline});
            } else if (ch == " " || ch == "\t") {
                flush();
                tokens.push_back({" ", run.color, TokenKind::Space});
            } else if (is_cjk(cp)) {
                flush();
                tokens.push_back({ch, run.color, TokenKind::Word});
            } else {
                word += ch;
            }
        }
        // A token carries one colour, so a word ends with its run.
        flush();
    }
    return tokens;
}

class LineBuilder {
  public:
    LineBuilder(float wrap, const MeasureText& measure) : wrap_(wrap), measure_(measure) {}

    void word(const Token& t) {
        float w = measure_(t.text);
        if (wrap_ > 0 && w > wrap_) {
            for (const std::string& ch : characters(t.text)) word({ch, t.color, TokenKind::Word});
            return;
        }
        // With a wrap of 100 and 70 already used, a word of 40 would reach 110, so it opens the
        // next line at x 0. An empty line never wraps, which avoids blank lines.
        if (wrap_ > 0 && line_.width + w > wrap_ && !line_.pieces.empty()) newline();
        place(t, w);
    }
    void space(const Token& t) {
        if (line_.pieces.empty() && wrapped_) return;
        place(t, measure_(t.text));
    }
    void newline(bool hard = false) {
        trim_trailing_space();
        lines_.push_back(std::move(line_));
        line_ = {};
        // Remembers whether the break was soft. Spaces that open the text or follow a newline
        // character are kept as indentation.
        wrapped_ = !hard;
    }
    std::vector<TextLine> finish() {
        trim_trailing_space();
        // The last line is added even when empty, so empty text gives one line and "a\n" gives
        // two. The lines are moved out, so this is called once, at the end.
        lines_.push_back(std::move(line_));
        return std::move(lines_);
    }

  private:
    void place(const Token& t, float w) {
        // Neighbouring text of one colour grows the last piece; a change of colour starts a new
        // piece at the current line width.
        if (!line_.pieces.empty() && line_.pieces.back().color == t.color) {
            line_.pieces.back().text += t.text;
            line_.pieces.back().width += w;
        } else {
            line_.pieces.push_back({t.text, t.color, line_.width, w});
        }
        line_.width += w;
    }
    void trim_trailing_space() {
        // Loops across pieces because trailing spaces may differ in colour. Each one takes off the
        // width space() added for it, and a piece left empty is dropped.
        while (!line_.pieces.empty()) {
            PlacedText& last = line_.pieces.back();
            if (last.text.empty() || last.text.back() != ' ') return;
            float w = measure_(" ");
            last.text.pop_back();
            last.width -= w;
            line_.width -= w;
            if (last.text.empty()) line_.pieces.pop_back();
        }
    }

    float wrap_;
    const MeasureText& measure_;
    std::vector<TextLine> lines_;
    TextLine line_;
    bool wrapped_ = false;
};

}  // namespace

std::vector<TextLine> layout_text(const std::vector<TextRun>& runs, float wrap_width,
                                  const MeasureText& measure) {
    LineBuilder builder(wrap_width, measure);
    for (const Token& t : tokenize(runs)) {
        switch (t.kind) {
            case TokenKind::Word:
                builder.word(t);
                break;
            case TokenKind::Space:
                builder.space(t);
                break;
            case TokenKind::Newline:
                builder.newline(true);
                break;
        }
    }
    return builder.finish();
}

}  // namespace engine
