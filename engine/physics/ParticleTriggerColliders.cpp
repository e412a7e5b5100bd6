/*
 * Lets the particle system on the same object ask whether a point lies inside one of the listed
 * colliders. The list is read at each query, so later changes to it count.
 */
#include "engine/physics/ParticleTriggerColliders.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

bool ParticleTriggerColliders::holds(Vec2 world_point) const {
    for (const Ref<Collider>& c : colliders)
        if (c && c->is_active_and_enabled() && c->overlaps_point(world_point)) return true;
    return false;
}

void ParticleTriggerColliders::on_start() {
    auto* particles = game_object().get_component<ParticleSystem>();
    if (!particles) {
        Log::warning("ParticleTriggerColliders on \"" + game_object().name() +
                     "\" has no particle system beside it");
        return;
    }
    // The callback is stored in the particle system, so it holds a Ref it can test and answers
    // false once that is empty.
    Ref<ParticleTriggerColliders> self(this);
    particles->trigger_shapes.push_back(
        {Ref<Component>(this), [self](Vec2 p) { return self && self->holds(p); }});
}

ENGINE_COMPONENT_NAMED(engine::ParticleTriggerColliders, "ParticleTriggerColliders",
                       ParticleTriggerColliders) {
    t.field("colliders", &ParticleTriggerColliders::colliders);
}

}  // namespace engine
