#include "engine/ui/WorldPicker.h"

#include <tuple>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Larger is more on top; the camera looks along +z, so a smaller z is nearer.
std::tuple<float, int, int> stacking(const Collider& c) {
    const GameObject& g = c.game_object();
    const auto* r = g.get_component<Renderer>();
    return {-g.transform().position().z, r ? r->sorting_layer() : 0, r ? r->sorting_order() : 0};
}

}  // namespace

WorldPicker::WorldPicker(Engine& engine)
    : engine_(engine), gestures_(engine.service<GestureService>()) {
    token_ = gestures_.add_picker([this](Vec2 p) { return pick(p); });
}

WorldPicker::~WorldPicker() {
    gestures_.remove_picker(token_);
}

std::optional<GestureService::Pick> WorldPicker::pick(Vec2 screen_px) const {
    auto* physics = engine_.find_service<PhysicsWorld>();
    Camera* camera = Camera::main();
    if (!physics || !camera) return std::nullopt;
    auto mask = static_cast<std::uint32_t>(camera->culling_mask);
    Collider* best = nullptr;
    // In the order they joined the world, so on a full tie the later one wins.
    for (Collider* c : physics->colliders_on_ray(camera->screen_ray(screen_px), mask))
        if (c->is_active_and_enabled() && (!best || stacking(*c) >= stacking(*best))) best = c;
    if (!best) return std::nullopt;
    return GestureService::Pick{&best->game_object(), 0};
}

}  // namespace engine
