/*
 * Splits URLs with curl's own parser and writes text and numbers in forms fit for a URL. Http
 * bases its request checks on parse_url() and is_loopback_host(), so the checks and the transfer
 * rely on the same library to read the host.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string url_part(CURLU* u, CURLUPart part) {
    char* value = nullptr;
    if (curl_url_get(u, part, &value, 0) != CURLUE_OK || !value) return {};
    std::string out = value;
    curl_free(value);
    return out;
}

}  // namespace

std::optional<UrlParts> parse_url(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return std::nullopt;
    std::optional<UrlParts> parts;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        // Lower case lets callers compare scheme and host directly.
        UrlParts p{lower(url_part(u, CURLUPART_SCHEME)), lower(url_part(u, CURLUPART_HOST))};
        // An IPv6 host comes back in brackets; "[::1]" becomes "::1", the form is_loopback_host()
        // expects.
        if (p.host.size() >= 2 && p.host.front() == '[' && p.host.back() == ']')
            p.host = p.host.substr(1, p.host.size() - 2);
        if (!p.scheme.empty()) parts = p;
    }
    curl_url_cleanup(u);
    return parts;
}

bool is_loopback_host(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

std::string percent_encode_segment(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // Works byte by byte: a slash becomes %2F, and "é" in UTF-8 becomes %C3%A9.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

std::string decimal_text(float value) {
    char buf[64];
    // Gives the shortest digits that read back as the same float, without exponent or locale: 0.1f
    // gives "0.1". No terminator is written, so res.ptr marks the end.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
}

}  // namespace engine
