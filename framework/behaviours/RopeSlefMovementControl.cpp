/*
 * Finds the rope on its own object unless one is assigned, then drives the first segment's body
 * with a sine velocity on game time.
 */
#include "framework/behaviours/RopeSlefMovementControl.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"

namespace dinosea {

void RopeSlefMovementControl::on_start() {
    if (!rope) rope = game_object().get_component<Rope>();
    if (rope && !firstSegment) firstSegment = rope->HoldFirstSegment();
}

void RopeSlefMovementControl::on_frame() {
    elapsedTime += engine::Time::delta();
    // Starting from an elapsed time of 0, the distance covered is 2 - 2 cos(t), so the segment
    // swings between 0 and 4 units right of its start, once in about 6.28 s.
    if (rope && firstSegment) firstSegment->set_velocity({2 * std::sin(elapsedTime), 0});
}

ENGINE_COMPONENT(RopeSlefMovementControl) {
    t.field("rope", &RopeSlefMovementControl::rope);
    t.field("firstSegment", &RopeSlefMovementControl::firstSegment);
    t.field("elapsedTime", &RopeSlefMovementControl::elapsedTime);
}

}  // namespace dinosea
