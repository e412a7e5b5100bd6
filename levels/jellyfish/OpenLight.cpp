/*
 * Switches a lamp on when a "Player" collider enters its trigger, swapping the dark object for the
 * bright one and growing the light to full size.
 */
#include "levels/jellyfish/OpenLight.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/ScaleTween.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"

namespace dinosea {

namespace {
constexpr float kGrowTime = 0.2f;
}

void OpenLight::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    // Switching off the lamp's own colliders is what makes this happen once; nothing here turns
    // them on again.
    for (auto* zone : game_object().get_components<engine::Collider>()) zone->set_enabled(false);
    if (auto* off = dark.get()) off->set_active(false);
    if (auto* on = bright.get()) on->set_active(true);
    if (auto* cone = light.get()) engine::ScaleTween::begin(*cone, kGrowTime, {1, 1, 1});
    App::MgrAudio().Play("light_on", false, 1, 1);
}

ENGINE_COMPONENT(OpenLight) {
    t.field("dark", &OpenLight::dark);
    t.field("bright", &OpenLight::bright);
    t.field("light", &OpenLight::light);
}

}  // namespace dinosea
