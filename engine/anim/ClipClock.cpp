/*
 * Turns a time step into an ordered list of keys passed and cycle ends reached. advance() splits
 * the step at cycle boundaries and lets pass_keys() collect each stretch, while at_cycle_start_
 * carries over whether a key at 0 is still due. The steps point into the caller's key list, which
 * must outlive them.
 */
#include "engine/anim/ClipClock.h"

#include <cmath>

namespace engine {
namespace {

// A time step so large that replaying every cycle would flood listeners; such a step skips
// whole cycles and reports one cycle end for them.
constexpr int kMaxCyclesPerAdvance = 64;

}  // namespace

float ClipClock::cycle_time() const {
    if (duration_ <= 0) return 0;
    if (!loop_) return std::min(time_, duration_);
    float t = std::fmod(time_, duration_);
    // A play head stopped exactly on a cycle end shows the end pose, not the start.
    if (t == 0 && time_ > 0 && at_cycle_start_) return duration_;
    return t;
}

void ClipClock::pass_keys(float from, float to, bool include_from, const std::vector<ClipKey>& keys,
                          std::vector<ClipStep>& out) const {
    // The range is open at `from` and closed at `to`: an advance that stops exactly on a key
    // reports it, and the next one, starting there, does not report it again.
    for (const ClipKey& k : keys) {
        bool after_from = include_from ? k.time >= from : k.time > from;
        if (after_from && k.time <= to) out.push_back({ClipStep::Kind::Key, &k});
    }
}

ClipClock::Advance ClipClock::advance(float dt, const std::vector<ClipKey>& keys,
                                      bool stop_at_cycle_end) {
    Advance result;
    if (finished_) {
        result.leftover = dt > 0 ? dt : 0;
        result.stopped_at_end = true;
        return result;
    }
    // Written this way round so that NaN becomes 0 along with negative steps.
    if (!(dt > 0)) dt = 0;
    float cycle_start = 0;
    float local = 0;
    if (duration_ > 0 && loop_) {
        float cycles_done = std::floor(time_ / duration_);
        cycle_start = cycles_done * duration_;
        local = time_ - cycle_start;
    } else {
        local = time_;
    }
    // A clip of no length ends at once.
    if (duration_ <= 0) {
        pass_keys(0, 0, true, keys, result.steps);
        result.steps.push_back({ClipStep::Kind::CycleEnd, nullptr});
        finished_ = !loop_;
        result.leftover = dt;
        result.stopped_at_end = true;
        return result;
    }
    // Between one and two cycles stay to be played, so a cycle end is still reported: with a 1 s
    // clip and dt 100, 99 cycles are dropped and 1 s remains.
    if (loop_ && !stop_at_cycle_end && dt > duration_ * kMaxCyclesPerAdvance) {
        float skipped = std::floor(dt / duration_) - 1;
        time_ += skipped * duration_;
        dt -= skipped * duration_;
    }
    float remaining = dt;
    bool include_from = at_cycle_start_;
    at_cycle_start_ = false;
    while (true) {
        float to_end = duration_ - local;
        // Landing exactly on the end counts as reaching it; a clip that wraps then also passes the
        // next cycle's key at 0 in this same call.
        if (remaining < to_end) {
            pass_keys(local, local + remaining, include_from, keys, result.steps);
            time_ = cycle_start + local + remaining;
            return result;
        }
        pass_keys(local, duration_, include_from, keys, result.steps);
        result.steps.push_back({ClipStep::Kind::CycleEnd, nullptr});
        remaining -= to_end;
        cycle_start += duration_;
        time_ = cycle_start;
        if (!loop_ || stop_at_cycle_end) {
            if (!loop_) {
                time_ = duration_;
                finished_ = true;
            }
            at_cycle_start_ = true;
            result.leftover = remaining;
            result.stopped_at_end = true;
            return result;
        }
        local = 0;
        include_from = true;
    }
}

}  // namespace engine
