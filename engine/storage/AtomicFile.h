#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Writes a whole file so that a reader sees either the old or the new content: the text goes to
// a temporary file beside it, is flushed to disk, then renamed over the old one. Returns an
// error text, empty on success.
std::string write_file_atomically(const std::filesystem::path& path, const std::string& content);

// Moves a damaged file aside ("<name>.damaged") so a fresh one can be written; returns the new
// path, empty if nothing was moved.
std::filesystem::path keep_damaged_file(const std::filesystem::path& path);

}  // namespace engine
