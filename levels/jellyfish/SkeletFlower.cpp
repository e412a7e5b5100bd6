/*
 * Closes a flower when a "Player" collider touches it and sets it open again once it is out of
 * view. The animation on track 0 is the only state: both handlers read its name to decide whether
 * to act.
 */
#include "levels/jellyfish/SkeletFlower.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/behaviours/VisibleEvent.h"
#include "framework/managers/MgrAudio.h"

namespace dinosea {

void SkeletFlower::on_start() {
    flowerSkelet = engine::Ref<engine::SkeletonAnimation>(
        game_object().get_component<engine::SkeletonAnimation>());
    VisibleEvent::Get(&game_object())->Event_BecameInvisible.Add(this, [this] {
        auto* s = flowerSkelet.get();
        // The name check keeps an open flower's loop from restarting.
        if (s && s->current_animation(0) != "1-loop") s->set_animation(0, "1-loop", true);
    });
}

void SkeletFlower::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    auto* s = flowerSkelet.get();
    if (!s) return;
    std::string now = s->current_animation(0);
    // A flower closing or closed ignores touches, which would otherwise replay the closing and its
    // sound.
    if (now == "3-loop" || now == "2-retract") return;
    s->set_animation(0, "2-retract", false);
    s->add_animation(0, "3-loop", true);
    App::MgrAudio().RandomPlay({"2_mis4", "2_mis3"}, false);
}

ENGINE_COMPONENT(SkeletFlower) {
    t.field("flowerSkelet", &SkeletFlower::flowerSkelet);
}

}  // namespace dinosea
