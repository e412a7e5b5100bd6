/*
 * Reads and sets the clock kept by the current engine, so an engine must exist before these
 * functions are used. During a physics step, delta and now switch to the fixed step and the
 * physics clock, which lets the same game code run in both places; the unscaled values do not
 * switch.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
TimeState& t() {
    return Engine::current().time();
}
}  // namespace

float Time::delta() {
    return t().in_physics_step ? kFixedStep : t().delta;
}
float Time::unscaled_delta() {
    return t().unscaled_delta;
}
double Time::now() {
    return t().in_physics_step ? t().physics_time : t().time;
}
double Time::unscaled_now() {
    return t().unscaled_time;
}
float Time::scale() {
    return t().scale;
}

void Time::set_scale(float scale) {
    // The finite test is needed for NaN, which the comparison with zero would let through. Zero
    // itself is accepted.
    if (!std::isfinite(scale) || scale < 0) {
        Log::warning("Ignored a time scale that is negative or not a number");
        return;
    }
    t().scale = scale;
}

std::uint64_t Time::frame_count() {
    return t().frame;
}
std::uint64_t Time::physics_step_count() {
    return t().physics_steps;
}
void Time::set_target_frame_rate(int fps) {
    t().target_frame_rate = fps;
}
int Time::target_frame_rate() {
    return t().target_frame_rate;
}
Platform Time::platform() {
    return Engine::current().config().platform;
}

}  // namespace engine
