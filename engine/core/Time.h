#pragma once

#include <cstdint>

namespace engine {

enum class Platform { Desktop, Android, IPhone };

// Game time: scaled by the time scale, advanced once per frame; physics runs in fixed steps.
class Time {
  public:
    static constexpr float kFixedStep = 0.02f;

    // Scaled seconds of this frame (the fixed step while a physics step runs).
    static float delta();
    static float unscaled_delta();
    // Scaled seconds since start (physics time while a physics step runs).
    static double now();
    static double unscaled_now();
    static float fixed_delta() { return kFixedStep; }
    static float scale();
    static void set_scale(float scale);
    static std::uint64_t frame_count();
    static std::uint64_t physics_step_count();
    static void set_target_frame_rate(int fps);
    static int target_frame_rate();
    static Platform platform();
};

struct TimeState {
    float delta = 0;
    float unscaled_delta = 0;
    double time = 0;
    double unscaled_time = 0;
    double physics_time = 0;
    float scale = 1;
    std::uint64_t frame = 0;
    std::uint64_t physics_steps = 0;
    double accumulator = 0;
    bool in_physics_step = false;
    int target_frame_rate = 60;
};

}  // namespace engine
