/*
 * Turns asset names into URL-safe text and into bundle file names.
 */
#include "engine/assets/BundleName.h"

#include <algorithm>

namespace engine {

namespace {

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

}  // namespace

std::string url_escape(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type keeps bytes above 127 positive, so c >> 4 stays within the 16 digits.
    for (unsigned char c : text) {
        if (is_unreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string bundle_name(const std::string& asset_name) {
    std::string name = url_escape(asset_name);
    // Different names can meet here: "Sea/Fish" escapes to "Sea%2FFish" and becomes "Sea2FFish",
    // the same as an asset named "Sea2FFish".
    std::erase(name, '%');
    return name;
}

std::string bundle_file_name(const std::string& asset_name) {
    return bundle_name(asset_name) + bundle_suffix;
}

}  // namespace engine
