#pragma once

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>

namespace test_support {

// Makes a file unreadable for as long as it lives. Tests often run as root, who reads anything,
// so the calling thread also sets aside its right to pass over file permissions meanwhile.
class UnreadableFile {
  public:
    explicit UnreadableFile(std::filesystem::path file) : file_(std::move(file)) {
        ::chmod(file_.c_str(), 0);
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~UnreadableFile() {
        if (lowered_) ::syscall(SYS_capset, &header_, saved_);
        ::chmod(file_.c_str(), 0644);
    }
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

  private:
    std::filesystem::path file_;
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[2] = {};
    bool lowered_ = false;
};

}  // namespace test_support
