#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/SafePath.h"

namespace engine {

// Whether `path` lies inside `root` once both are made absolute and normalised.
bool is_inside(const std::filesystem::path& path, const std::filesystem::path& root);

// Turns a bundle address into a local file inside one of `roots`. Accepted: "file:///abs/path"
// (percent escapes decoded), an absolute path, or a path relative to `relative_base`. Remote
// addresses, other schemes, a file URL naming a host and anything outside `roots` are refused
// with the reason in `error`.
std::optional<std::filesystem::path> resolve_local_bundle(
    const std::string& address, const std::filesystem::path& relative_base,
    const std::vector<std::filesystem::path>& roots, std::string& error);

}  // namespace engine
