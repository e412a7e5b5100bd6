/*
 * Turns elapsed time into calls of one tween's write function. advance() adds the frame's time,
 * waits out the delay, calls begin once and splits the rest into a round and a fraction for
 * write_round(), which applies loop type and easing. finish() writes the end value before
 * on_complete runs; a false return means no more frames are needed.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/FieldCodec.h"
#include "engine/core/Time.h"

namespace engine {

Tween::Tween(Object* target, float duration, Begin begin, Write write)
    : target_(target),
      has_target_(target != nullptr),
      duration_(duration),
      begin_(std::move(begin)),
      write_(std::move(write)),
      created_frame_(Time::frame_count()) {}

void Tween::write_round(double round, float t) {
    bool backwards = loop_type == LoopType::Yoyo && std::fmod(round, 2.0) != 0.0;
    float added = loop_type == LoopType::Incremental ? static_cast<float>(round) : 0.0f;
    write_(evaluate(ease, backwards ? 1.0f - t : t), added);
}

void Tween::finish() {
    // The last round decides the end value: Yoyo with 2 loops ends on round 1, backwards, so back
    // at the start.
    int rounds = duration_ > 0 && loops > 1 ? loops : 1;
    write_round(static_cast<double>(rounds - 1), 1.0f);
    finished_ = true;
    if (on_complete) on_complete();
}

bool Tween::advance(float scaled_dt, float unscaled_dt) {
    if (!alive()) return false;
    // A tween made earlier in this frame starts now; it has not lived through this frame's time.
    if (created_frame_ != Time::frame_count()) elapsed_ += unscaled ? unscaled_dt : scaled_dt;
    created_frame_ = kStarted;
    if (elapsed_ < delay) return true;
    if (!begun_) {
        begun_ = true;
        if (begin_) begin_();
        // The begin callback may itself have destroyed the target.
        if (target_lost()) return false;
    }
    double t = elapsed_ - delay;
    if (duration_ <= 0) {
        finish();
        return false;
    }
    // With duration 2 and t = 5, round is 2 and the fraction 0.5.
    double round = std::floor(t / duration_);
    if (loops >= 0 && round >= static_cast<double>(std::max(loops, 1))) {
        finish();
        return false;
    }
    write_round(round, static_cast<float>((t - round * duration_) / duration_));
    return alive();
}

ENGINE_ENUM(LoopType, {"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo},
            {"Incremental", LoopType::Incremental});

}  // namespace engine
