#pragma once

#include <filesystem>
#include <vector>

namespace test_support {

// Every path flushed to disk (fsync) by this program since the recorder was made.
class FsyncRecorder {
  public:
    FsyncRecorder();
    ~FsyncRecorder();
    std::vector<std::filesystem::path> synced() const;
};

}  // namespace test_support
