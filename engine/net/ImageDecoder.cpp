/*
 * Runs decode_image on a few worker threads fed from one queue. submit puts a job in, a worker
 * takes the oldest and decodes it, and take_finished collects the results, which come in the order
 * decodes end and are matched by id. The mutex guards both queues and the ids.
 */
#include "engine/net/ImageDecoder.h"

namespace engine {

ImageDecoder::~ImageDecoder() {
    {
        // Set under the lock, so a worker about to sleep cannot miss the wake-up and leave join
        // waiting.
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

std::uint64_t ImageDecoder::submit(std::string bytes, ImageLimits limits) {
    // The decoder's set-up is not safe to race, so it is done here before any worker starts.
    if (workers_.empty()) {
        prepare_image_decoding();
        for (int i = 0; i < worker_count_; ++i) workers_.emplace_back([this] { work(); });
    }
    std::uint64_t id;
    {
        std::lock_guard lock(mutex_);
        id = next_id_++;
        jobs_.push_back({id, std::move(bytes), limits});
    }
    wake_.notify_one();
    return id;
}

std::vector<ImageDecoder::Result> ImageDecoder::take_finished(std::size_t max) {
    std::vector<Result> out;
    std::lock_guard lock(mutex_);
    while (!finished_.empty() && out.size() < max) {
        out.push_back(std::move(finished_.front()));
        finished_.pop_front();
    }
    return out;
}

void ImageDecoder::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return closing_ || !jobs_.empty(); });
            // Closing wins over waiting jobs, which are dropped without a result.
            if (closing_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        Result result{job.id, std::nullopt, {}};
        result.image = decode_image(job.bytes, job.limits, result.error, &closing_);
        // Locked only now, so that decodes run side by side.
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(result));
    }
}

}  // namespace engine
