/*
 * Splits a resource name at its forward slashes and refuses the whole name as soon as one step is
 * empty, "." or "..".
 */
#include "engine/core/SafePath.h"

namespace engine {

bool has_control_character(const std::string& text) {
    // Read as unsigned, because bytes from 0x80 up, as in UTF-8 names, could otherwise be negative
    // and count as below 0x20.
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

bool is_safe_resource_path(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    if (path.find('\\') != std::string::npos || has_control_character(path)) return false;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        // The last step has no slash after it: in "a/b" it runs from 2 to 3, then start becomes 4
        // and the loop ends.
        if (end == std::string::npos) end = path.size();
        std::string step = path.substr(start, end - start);
        if (step.empty() || step == "." || step == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace engine
