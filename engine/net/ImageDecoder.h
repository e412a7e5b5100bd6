#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/ImageDecode.h"

namespace engine {

// Decodes downloaded pictures on worker threads, so that no frame waits for one: the frame
// hands the bytes over and later collects the pixels. Each decode keeps to the time of its
// limits; closing cancels what is under way and waits for the workers.
class ImageDecoder {
  public:
    struct Result {
        std::uint64_t id = 0;
        std::optional<DecodedImage> image;
        std::string error;  // why there is no image
    };

    explicit ImageDecoder(int workers = 2) : worker_count_(workers) {}
    ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Queues a decode; its result comes back under the id returned.
    std::uint64_t submit(std::string bytes, ImageLimits limits);
    // Finished decodes, oldest first, at most `max` of them.
    std::vector<Result> take_finished(std::size_t max);

  private:
    struct Job {
        std::uint64_t id;
        std::string bytes;
        ImageLimits limits;
    };
    void work();

    int worker_count_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<Result> finished_;
    std::atomic<bool> closing_{false};
    std::uint64_t next_id_ = 1;
};

}  // namespace engine
