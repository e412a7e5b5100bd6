#pragma once

#include <string>

namespace engine {

// A resource path names a file below a packaged folder: relative, forward slashes, no ".."
// step, no empty step, no control characters. Anything else could reach outside the package,
// so every lookup by a name that comes from data goes through this check.
bool is_safe_resource_path(const std::string& path);

bool has_control_character(const std::string& text);

}  // namespace engine
