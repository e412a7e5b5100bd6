#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The text of a file, or why there is none. Only regular files are read (a link to one is
// followed): a pipe or a device would block or never end.
struct FileText {
    enum class Status { Read, Missing, Unreadable };
    Status status = Status::Missing;
    std::string text;
    std::string error;       // for Unreadable: names the file and the reason
    bool too_large = false;  // Unreadable because it holds more than the reader takes
};

// No reader takes more than this unless it says so; what the game reads is far smaller.
constexpr std::uintmax_t kLargestDataFile = 256u * 1024 * 1024;

// Reads at most `max_bytes`: a larger file (however sparse, or growing while read) is refused
// as too large, never held in memory.
FileText read_data_file(const std::filesystem::path& path,
                        std::uintmax_t max_bytes = kLargestDataFile);

// The text of a regular file; nothing when it is missing, and nothing with an error logged when
// it exists but cannot be read.
std::optional<std::string> read_text_file(const std::filesystem::path& path);

}  // namespace engine
