#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Writes a whole file so that a reader sees either the old or the new content: the text goes to
// a temporary file beside it (".<name>.tmp"), is flushed to disk, then renamed over the old one,
// and the folder is flushed so the rename itself survives a power cut. Returns an error text,
// empty on success.
std::string write_file_atomically(const std::filesystem::path& path, const std::string& content);

// Keeps a damaged file as ".<name>.damaged-N" beside it, N counting up from 1 so no earlier copy
// is replaced. The leading dot keeps these names out of any folder of files named by the game.
// `keep_damaged_file` moves the file, `copy_damaged_file` leaves it in place. Returns the copy's
// path, empty if nothing was kept.
std::filesystem::path keep_damaged_file(const std::filesystem::path& path);
std::filesystem::path copy_damaged_file(const std::filesystem::path& path);

}  // namespace engine
