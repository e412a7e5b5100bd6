/*
 * Moves the object along its local x every frame and, past half of `_MoveWidth`, restarts it at
 * the opposite edge with a newly drawn speed.
 */
#include "framework/behaviours/CloudMove.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace dinosea {

void CloudMove::on_start() {
    m_Speed = engine::Random::global().range(_MinSpeed, _MaxSpeed);
}

void CloudMove::on_frame() {
    transform().translate_local({m_Speed * engine::Time::delta(), 0});
    engine::Vec3 p = transform().local_position();
    const float half = static_cast<float>(_MoveWidth) / 2;
    // Only the positive edge is tested: a width of 4096 wraps from above 2048 to -2048.
    if (p.x <= half) return;
    transform().set_local_position({-half, p.y, p.z});
    m_Speed = engine::Random::global().range(_MinSpeed, _MaxSpeed);
}

ENGINE_COMPONENT(CloudMove) {
    t.field("_MoveWidth", &CloudMove::_MoveWidth);
    t.field("_MinSpeed", &CloudMove::_MinSpeed);
    t.field("_MaxSpeed", &CloudMove::_MaxSpeed);
}

}  // namespace dinosea
