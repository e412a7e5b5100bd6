/*
 * Maps a button kind to a fixed local x and writes it, leaving y and z as they were.
 */
#include "framework/behaviours/Detection.h"

namespace dinosea {

void Detection::Adapter(engine::GameObject* go, DeviceType type) {
    if (!go) return;
    float x = 0;
    switch (type) {
        // Returns rather than breaks, since reaching the write below would put the button at x =
        // 0.
        case DeviceType::None:
            return;
        case DeviceType::Home:
            x = 50;
            break;
        case DeviceType::Ad:
            x = -170;
            break;
        case DeviceType::AdClose:
            x = -432.3f;
            break;
        case DeviceType::Rate:
            x = -3.5f;
            break;
    }
    engine::Vec3 p = go->transform().local_position();
    go->transform().set_local_position({x, p.y, p.z});
}

}  // namespace dinosea
