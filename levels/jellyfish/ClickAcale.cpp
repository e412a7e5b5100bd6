/*
 * Answers a tap on the object with a one-off clip, then returns to the swimming loop.
 */
#include "levels/jellyfish/ClickAcale.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/TapListener.h"

namespace dinosea {

void ClickAcale::on_start() {
    acaleSkelet = engine::Ref<engine::SkeletonAnimation>(
        game_object().get_component<engine::SkeletonAnimation>());
    engine::TapListener::get(game_object()).on_click.add(this, [this](engine::GameObject&) {
        auto* skelet = acaleSkelet.get();
        // A tap while the reaction still plays is ignored, so quick tapping neither restarts it
        // nor piles up queued clips.
        if (!skelet || skelet->current_animation(0) != "youyong") return;
        skelet->set_animation(0, "shengtitan", false);
        skelet->add_animation(0, "youyong", true);
    });
}

ENGINE_COMPONENT(ClickAcale) {
    t.field("acaleSkelet", &ClickAcale::acaleSkelet);
}

}  // namespace dinosea
