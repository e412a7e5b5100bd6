#pragma once

#include <optional>
#include <string>

namespace engine {

struct UrlParts {
    std::string scheme;  // lower case
    std::string host;    // lower case, without brackets
};

// The scheme and host of an absolute URL; empty when it is not one.
std::optional<UrlParts> parse_url(const std::string& url);

bool is_loopback_host(const std::string& host);

// Escapes one path segment: letters, digits and "-_.~" stay, every other byte is "%XX".
std::string percent_encode_segment(const std::string& text);

// A number in plain decimal notation, never in exponent form: 0.000012 -> "0.000012".
std::string decimal_text(float value);

}  // namespace engine
