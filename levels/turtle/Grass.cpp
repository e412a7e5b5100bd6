/*
 * Plays one of two sounds at random when a collider with an attached body enters the trigger, and
 * a fixed one when it leaves.
 */
#include "levels/turtle/Grass.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"

namespace dinosea {

namespace {
// Colliders without a body make no sound; no tag is checked, so the player is not special here.
bool HasBody(engine::Collider& other) {
    return other.attached_body() != nullptr;
}
}  // namespace

void Grass::on_trigger_enter(engine::Collider& other) {
    if (HasBody(other)) App::MgrAudio().RandomPlay({"intograss1", "intograss2"}, false);
}

void Grass::on_trigger_exit(engine::Collider& other) {
    if (HasBody(other)) App::MgrAudio().Play("outgrass1", false, 1, 1);
}

ENGINE_COMPONENT(Grass) {}

}  // namespace dinosea
