/*
 * Turns a bundle address into a file path and accepts it only under one of the given roots. The
 * address is sorted by form into file URL, other scheme or plain path, and the resulting candidate
 * is tried against the roots in order. No file is opened, but the test asks the file system to
 * resolve links.
 */
#include "engine/assets/ResourcePath.h"

#include <cctype>

#include "engine/net/Url.h"

namespace engine {

namespace {

// "name:" at the start, as in "https:" or "content:".
bool has_scheme(const std::string& address) {
    auto colon = address.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(address[0]))) return false;
    // A slash before the colon rules a scheme out, so "dir/a:b" is a plain path.
    for (std::size_t i = 1; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(address[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

}  // namespace

// Compares whole components, not text: "/data/Bundles2" is outside "/data/Bundles", while the root
// itself counts as inside.
bool is_inside(const std::filesystem::path& path, const std::filesystem::path& root) {
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    if (ec) return false;
    auto r = std::filesystem::weakly_canonical(std::filesystem::absolute(root, ec), ec);
    if (ec || r.empty()) return false;
    auto pi = p.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
        if (ri->empty()) continue;  // trailing separator of the root
        if (pi == p.end() || *pi != *ri) return false;
    }
    return true;
}

std::optional<std::filesystem::path> resolve_local_bundle(
    const std::string& address, const std::filesystem::path& relative_base,
    const std::vector<std::filesystem::path>& roots, std::string& error) {
    if (address.empty() || has_control_character(address)) {
        error = "not a bundle address: \"" + address + "\"";
        return std::nullopt;
    }
    std::filesystem::path file;
    const std::string file_scheme = "file://";
    if (address.rfind(file_scheme, 0) == 0) {
        std::string rest = address.substr(file_scheme.size());
        if (rest.empty() || rest.front() != '/') {
            error = "only local bundle files can be opened, not \"" + address + "\"";
            return std::nullopt;
        }
        auto decoded = percent_decode(rest);
        // An escaped "%00" gets past the control character test above, so NUL is looked for again
        // once decoded.
        if (!decoded || decoded->find('\0') != std::string::npos) {
            error = "bad escape in bundle address \"" + address + "\"";
            return std::nullopt;
        }
        file = *decoded;
    } else if (has_scheme(address)) {
        error = "only local bundle files can be opened, not \"" + address + "\"";
        return std::nullopt;
    } else {
        // Plain paths are not decoded: "%20" stays three characters.
        file = address;
        if (file.is_relative()) file = relative_base / file;
    }
    // With no roots, every address is refused.
    for (const auto& root : roots)
        if (!root.empty() && is_inside(file, root)) return file.lexically_normal();
    error = "bundle \"" + address + "\" lies outside the packaged data folder";
    return std::nullopt;
}

}  // namespace engine
