#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace engine {

// Writes a bundle archive with the given entries (entry name -> bytes), replacing any old file
// only once the new one is complete. Returns an error text, empty on success.
std::string write_bundle(const std::filesystem::path& file,
                         const std::map<std::string, std::string>& entries);

}  // namespace engine
