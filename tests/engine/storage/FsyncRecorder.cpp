/*
 * Replaces fsync for the whole test program and, while an FsyncRecorder is alive, notes the path
 * behind each flushed descriptor. The flag and the list are shared under one mutex, so use one
 * recorder at a time: a second clears the first one's list.
 */
#include "tests/engine/storage/FsyncRecorder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <mutex>
#include <string>

namespace {

std::mutex recorder_mutex;
bool recording = false;
std::vector<std::filesystem::path> recorded;

std::filesystem::path path_of(int fd) {
    std::error_code ec;
    auto path = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    return ec ? std::filesystem::path() : path;
}

}  // namespace

// Stands in for the C library's fsync in the test program, noting each path before passing on.
extern "C" int fsync(int fd) {
    using Fsync = int (*)(int);
    // RTLD_NEXT finds the fsync that comes after this one in the search order. Calling fsync by
    // name would recurse forever.
    static auto real = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    {
        std::lock_guard lock(recorder_mutex);
        if (recording) recorded.push_back(path_of(fd));
    }
    return real(fd);
}

namespace test_support {

FsyncRecorder::FsyncRecorder() {
    std::lock_guard lock(recorder_mutex);
    recorded.clear();
    recording = true;
}

FsyncRecorder::~FsyncRecorder() {
    std::lock_guard lock(recorder_mutex);
    recording = false;
}

std::vector<std::filesystem::path> FsyncRecorder::synced() const {
    std::lock_guard lock(recorder_mutex);
    return recorded;
}

}  // namespace test_support
