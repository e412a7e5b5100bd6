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

// Percent-escapes decoded once; empty for a "%" not followed by two hex digits.
std::optional<std::string> percent_decode(const std::string& text);

// The form a link is judged by: scheme and host in lower case, then the path with "\\" read
// as "/", its percent-escapes decoded once and its "." and ".." segments resolved; query and
// fragment are left out. Empty for a link that is not http(s) with a host, names a user, or
// holds a broken escape or a control character once decoded. "https://a.example/x/../../y"
// gives "https://a.example/y".
std::string normalised_link(const std::string& url);

// Whether `url`, normalised, lies under `prefix` (normalised too, and ending in "/").
bool link_is_under(const std::string& url, const std::string& prefix);

// A number in plain decimal notation, never in exponent form: 0.000012 -> "0.000012".
std::string decimal_text(float value);

}  // namespace engine
