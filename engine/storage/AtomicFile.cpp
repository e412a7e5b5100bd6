/*
 * Replaces files in one step and puts damaged ones aside, using dot-named files in the same
 * folder. A write goes through a temporary file, flush, rename and folder flush in that order, and
 * failures come back as text. Setting aside first looks for an unused numbered name, then moves or
 * copies the file to it.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

std::filesystem::path own_file_beside(const std::filesystem::path& path,
                                      const std::string& suffix) {
    return path.parent_path() / ("." + path.filename().string() + suffix);
}

std::string sync_folder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return "cannot open folder " + folder.string() + ": " + std::strerror(errno);
    int synced = ::fsync(fd);
    // errno is read before close, which may change it.
    std::string err = synced != 0 ? std::strerror(errno) : "";
    ::close(fd);
    return err.empty() ? "" : "cannot flush folder " + folder.string() + ": " + err;
}

std::filesystem::path unused_damaged_name(const std::filesystem::path& path) {
    for (int n = 1;; ++n) {
        auto aside = own_file_beside(path, ".damaged-" + std::to_string(n));
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link still counts as a name in use.
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, ec))) return aside;
    }
}

}  // namespace

std::string write_file_atomically(const std::filesystem::path& path, const std::string& content) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) return "cannot make folder " + path.parent_path().string() + ": " + ec.message();

    auto tmp = own_file_beside(path, ".tmp");
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + tmp.string() + ": " + std::strerror(errno);
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // A write may be short or interrupted: if 60 of 100 bytes go out, the loop carries on with
        // the last 40.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            std::string err = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return "cannot write " + tmp.string() + ": " + err;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::string err = std::strerror(errno);
        ::unlink(tmp.c_str());
        return "cannot flush " + tmp.string() + ": " + err;
    }
    // Both names are in one folder, so the rename can replace the target in one step; until then
    // the old file is untouched.
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string err = std::strerror(errno);
        ::unlink(tmp.c_str());
        return "cannot replace " + path.string() + ": " + err;
    }
    // The new content is already in place here, so an error means the rename may not survive a
    // power cut, not that the old content remains.
    return sync_folder(path.parent_path());
}

std::filesystem::path keep_damaged_file(const std::filesystem::path& path) {
    auto aside = unused_damaged_name(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    return ec ? std::filesystem::path() : aside;
}

std::filesystem::path copy_damaged_file(const std::filesystem::path& path) {
    auto aside = unused_damaged_name(path);
    std::error_code ec;
    std::filesystem::copy_file(path, aside, ec);
    return ec ? std::filesystem::path() : aside;
}

}  // namespace engine
