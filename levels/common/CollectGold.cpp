/*
 * Turns contact with a "Player" object into a sound, a picture animation and a flight towards that
 * object, then destroys the coin. on_start fetches the animator only when isFood is false, so food
 * skips "GoldCollect" unless goldAnim was already set.
 */
#include "levels/common/CollectGold.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

void CollectGold::on_start() {
    if (!isFood)
        goldAnim = engine::Ref<engine::FrameAnimator>(
            game_object().get_component<engine::FrameAnimator>());
}

void CollectGold::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    // Switched off first, so a second contact during the flight cannot collect the coin again.
    for (auto* own : game_object().get_components<engine::Collider>()) own->set_enabled(false);
    App::MgrAudio().Play("coin", false, 1, 1);
    if (auto* anim = goldAnim.get()) anim->play("GoldCollect");
    App::MgrTool().CollectionAnimation(&other.game_object(), game_object().parent(), &game_object(),
                                       5, 1, 0,
                                       [] { App::MgrAudio().Play("absorb", false, 1, 1); });
    // Leaves 0.2 seconds of margin after the one-second flight.
    engine::GameObject::destroy(&game_object(), 1.2f);
}

ENGINE_COMPONENT(CollectGold) {
    t.field("goldAnim", &CollectGold::goldAnim);
    t.field("isFood", &CollectGold::isFood);
}

}  // namespace dinosea
