#pragma once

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
    std::string error;  // for Unreadable: names the file and the reason
};

FileText read_data_file(const std::filesystem::path& path);

// The text of a regular file; nothing when it is missing, and nothing with an error logged when
// it exists but cannot be read.
std::optional<std::string> read_text_file(const std::filesystem::path& path);

}  // namespace engine
