#pragma once

#include <string>

namespace engine {

// Every bundle file ends in this.
inline constexpr const char* bundle_suffix = ".bundle";

// Escapes text for a URL: letters, digits and "-_.~" stay, a space becomes "+", every other
// byte becomes "%" and two upper-case hex digits.
std::string url_escape(const std::string& text);

// The bundle that holds the asset (or scene) called `asset_name`: its escaped name with every
// "%" removed. The packer and the loader both name bundles through this.
std::string bundle_name(const std::string& asset_name);

// bundle_name plus the bundle suffix.
std::string bundle_file_name(const std::string& asset_name);

}  // namespace engine
