#include "levels/jellyfish/EyeClimp.h"

#include <sstream>

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"

namespace dinosea {

namespace {
constexpr float kFollow = 0.05f;

std::string Describe(engine::Vec2 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ")";
    return out.str();
}
}  // namespace

// Eased towards the jellyfish, then kept in the socket, so an eye whose socket excludes the
// jellyfish rests at the socket's edge nearest to it instead of leaving its socket.
void EyeClimp::on_physics_step() {
    engine::Vec3 p = transform().position();
    if (engine::GameObject* target = acalephState.get())
        p = engine::lerp(p, target->transform().position(), kFollow);
    p = {engine::clamp(p.x, climpX.x, climpX.y), engine::clamp(p.y, climpY.x, climpY.y), 0};
    transform().set_position(p);
    if (!isPos) App::Log(Describe(p.xy()) + "  " + Describe(climpX) + "  " + Describe(climpY));
}

ENGINE_COMPONENT(EyeClimp) {
    t.field("climpX", &EyeClimp::climpX);
    t.field("climpY", &EyeClimp::climpY);
    t.field("acalephState", &EyeClimp::acalephState);
    t.field("isPos", &EyeClimp::isPos);
}

}  // namespace dinosea
