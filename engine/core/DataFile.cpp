/*
 * Reads whole regular files into memory under a size limit, telling a missing file apart from one
 * that exists but cannot be read. Type and size are checked on the opened descriptor, so they
 * describe the very file that is then read. Each return after a successful open closes the
 * descriptor first.
 */
#include "engine/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

namespace {

FileText unreadable(const std::filesystem::path& path, const std::string& why) {
    return {FileText::Status::Unreadable, {}, path.string() + ": " + why};
}

FileText too_large(const std::filesystem::path& path, std::uintmax_t max_bytes) {
    FileText t =
        unreadable(path, "larger than the " + std::to_string(max_bytes) + " bytes it may hold");
    t.too_large = true;
    return t;
}

}  // namespace

FileText read_data_file(const std::filesystem::path& path, std::uintmax_t max_bytes) {
    // Non-blocking, so that opening a pipe with no writer returns at once.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is not a folder, so the file counts as missing
        // too.
        if (errno == ENOENT || errno == ENOTDIR) return {};
        return unreadable(path, std::strerror(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return unreadable(path, "not a regular file");
    }
    if (static_cast<std::uintmax_t>(info.st_size) > max_bytes) {
        ::close(fd);
        return too_large(path, max_bytes);
    }
    FileText result{FileText::Status::Read, {}, {}};
    result.text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // The reason is copied before close, which may change errno.
            std::string why = std::strerror(errno);
            ::close(fd);
            return unreadable(path, why);
        }
        // The file may have grown since its size was taken. With a limit of 100 and 80 bytes held,
        // a read of 20 is kept and one of 21 is refused.
        if (result.text.size() + static_cast<std::size_t>(n) > max_bytes) {
            ::close(fd);
            return too_large(path, max_bytes);
        }
        result.text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return result;
}

std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    auto file = read_data_file(path);
    // A missing file is not logged, so callers can probe for optional files.
    if (file.status == FileText::Status::Unreadable) Log::error(file.error);
    if (file.status != FileText::Status::Read) return std::nullopt;
    return std::move(file.text);
}

}  // namespace engine
