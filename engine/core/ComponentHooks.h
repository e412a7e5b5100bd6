#pragma once

#include <cstdint>

namespace engine {

// Bits naming the collision hooks, so the physics step can leave out calls nobody would hear.
enum CollisionHook : std::uint8_t {
    trigger_enter_hook = 1,
    trigger_stay_hook = 2,
    trigger_exit_hook = 4,
    contact_begin_hook = 8,
    contact_stay_hook = 16,
    contact_end_hook = 32,
    all_collision_hooks = 63,
};

// Bits naming the per-step hooks, so each phase of the frame visits only the components that
// have something to do in it.
enum FrameHook : std::uint16_t {
    physics_step_hook = 64,
    frame_hook = 128,
    late_frame_hook = 256,
    all_frame_hooks = 448,
};

}  // namespace engine
