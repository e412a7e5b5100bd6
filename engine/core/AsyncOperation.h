#pragma once

#include <string>

namespace engine {

// Something that finishes over several frames (a scene load, a pack opening, a download).
// Routines wait for one with `co_await wait_operation(op)`.
class AsyncOperation {
  public:
    virtual ~AsyncOperation() = default;

    float progress() const { return progress_; }
    bool done() const { return done_; }
    // Empty unless the operation failed.
    const std::string& error() const { return error_; }

    // Held activation: an operation that supports it stops short of finishing while false.
    bool allow_activation = true;

  protected:
    void set_progress(float p) { progress_ = p; }
    void finish(std::string error = {}) {
        if (done_) return;
        error_ = std::move(error);
        progress_ = 1.0f;
        done_ = true;
    }

  private:
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
};

}  // namespace engine
