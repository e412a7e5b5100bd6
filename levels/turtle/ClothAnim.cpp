/*
 * Switches a skeleton between two looping animations as an object tagged Player enters or leaves
 * the trigger; the handlers do nothing while the skeleton reference is empty.
 */
#include "levels/turtle/ClothAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace dinosea {

void ClothAnim::on_start() {
    // Overwrites whatever the registered field held, so the skeleton on this same object is the
    // one that plays.
    clothSkelet = engine::Ref<engine::SkeletonAnimation>(
        game_object().get_component<engine::SkeletonAnimation>());
}

void ClothAnim::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    if (auto* s = clothSkelet.get()) s->set_animation(0, enterName, true);
}

void ClothAnim::on_trigger_exit(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    if (auto* s = clothSkelet.get()) s->set_animation(0, idleName, true);
}

ENGINE_COMPONENT(ClothAnim) {
    t.field("idleName", &ClothAnim::idleName);
    t.field("enterName", &ClothAnim::enterName);
    t.field("clothSkelet", &ClothAnim::clothSkelet);
}

}  // namespace dinosea
