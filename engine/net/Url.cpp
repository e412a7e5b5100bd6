/*
 * Takes URLs apart and compares them as text. parse_url leaves the reading to libcurl, while
 * normalised_link does its own, stricter reading to give one form to links that are spelled
 * differently, and link_is_under compares two such forms.
 */
#include "engine/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <vector>

#include "engine/render/HexColor.h"

namespace engine {

namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string url_part(CURLU* u, CURLUPart part) {
    char* value = nullptr;
    // libcurl allocates the text, so it is copied and then released with curl_free. A part that is
    // absent comes back as an empty string.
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
        UrlParts p{lower(url_part(u, CURLUPART_SCHEME)), lower(url_part(u, CURLUPART_HOST))};
        // An IPv6 host comes in brackets; "[::1]" becomes "::1", the form is_loopback_host
        // compares with.
        if (p.host.size() >= 2 && p.host.front() == '[' && p.host.back() == ']')
            p.host = p.host.substr(1, p.host.size() - 2);
        if (!p.scheme.empty()) parts = p;
    }
    curl_url_cleanup(u);
    return parts;
}

// Compares exact names only, without any lookup, and expects the lower case that parse_url gives.
bool is_loopback_host(const std::string& host) {
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

std::string percent_encode_segment(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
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

namespace {

// Resolves "." and ".." in an absolute path; ".." at the top stays at the top.
std::string without_dot_segments(const std::string& path) {
    std::vector<std::string> kept;
    bool ends_in_folder = false;
    std::size_t start = 1;
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string segment = path.substr(start, end - start);
        ends_in_folder = segment.empty() || segment == "." || segment == "..";
        if (segment == "..") {
            // An empty segment inside the path is skipped, so "/a//b" gives "/a/b".
            if (!kept.empty()) kept.pop_back();
        } else if (segment != "." && !(segment.empty() && end < path.size())) {
            if (!segment.empty()) kept.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& segment : kept) out += "/" + segment;
    if (out.empty() || ends_in_folder) out += "/";
    return out;
}

}  // namespace

std::optional<std::string> percent_decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        int hi = hex_digit(text[i + 1]), lo = hex_digit(text[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

std::string normalised_link(const std::string& url) {
    auto scheme_end = url.find("://");
    if (scheme_end == std::string::npos) return {};
    std::string scheme = lower(url.substr(0, scheme_end));
    if (scheme != "http" && scheme != "https") return {};
    std::size_t host_start = scheme_end + 3;
    // A port stays part of the host, so links that differ in it differ here too.
    std::size_t host_end = std::min(url.find_first_of("/\\?#", host_start), url.size());
    std::string host = lower(url.substr(host_start, host_end - host_start));
    if (host.empty() || host.find('@') != std::string::npos) return {};
    std::size_t path_end = std::min(url.find_first_of("?#", host_end), url.size());
    std::string path = url.substr(host_end, path_end - host_end);
    std::replace(path.begin(), path.end(), '\\', '/');
    // Decoding comes before the dot segments are resolved, so "%2e%2e" climbs like "..". An empty
    // path counts as "/".
    auto decoded = percent_decode(path.empty() ? "/" : path);
    if (!decoded) return {};
    for (unsigned char c : host + *decoded)
        if (c <= 0x20 || c == 0x7F) return {};
    return scheme + "://" + host + without_dot_segments(*decoded);
}

bool link_is_under(const std::string& url, const std::string& prefix) {
    std::string link = normalised_link(url);
    std::string under = normalised_link(prefix);
    return !link.empty() && !under.empty() && under.back() == '/' &&
           link.compare(0, under.size(), under) == 0;
}

std::string decimal_text(float value) {
    char buf[64];
    // Without a precision, to_chars writes the fewest digits that read back as the same float, so
    // 2 gives "2" and 1.5 gives "1.5".
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    return res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("0");
}

}  // namespace engine
