/*
 * Scans from one '<' to the next and keeps a stack of colours whose top colours the literal text
 * in between. A well-formed opening tag pushes, a closing tag pops, and anything else falls
 * through to be kept as text.
 */
#include "engine/render/RichText.h"

#include "engine/render/HexColor.h"

namespace engine {

namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

void append(std::vector<TextRun>& runs, std::string_view text, Color color) {
    if (text.empty()) return;
    // Joins neighbours of equal colour, so "a < b" comes out as one run although it is appended in
    // three pieces.
    if (!runs.empty() && runs.back().color == color) {
        runs.back().text.append(text);
        return;
    }
    runs.push_back({std::string(text), color});
}

}  // namespace

std::vector<TextRun> parse_rich_text(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{base};
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) lt = text.size();
        append(runs, text.substr(i, lt - i), stack.back());
        if (lt == text.size()) break;
        std::string_view rest = text.substr(lt);
        // The base colour at the bottom is never popped; a surplus closing tag stays visible as
        // text.
        if (rest.starts_with(kClose) && stack.size() > 1) {
            stack.pop_back();
            i = lt + kClose.size();
            continue;
        }
        if (rest.starts_with(kOpen)) {
            std::size_t gt = rest.find('>');
            if (gt != std::string_view::npos) {
                if (auto c = parse_hex_color(rest.substr(kOpen.size(), gt - kOpen.size()))) {
                    stack.push_back(*c);
                    i = lt + gt + 1;
                    continue;
                }
            }
        }
        // Consuming just the '<' guarantees progress and still lets a tag directly behind it be
        // recognised.
        append(runs, "<", stack.back());
        i = lt + 1;
    }
    return runs;
}

}  // namespace engine
