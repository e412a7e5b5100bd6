/*
 * Drives a fish at a speed drawn once at start, turning it by mirroring its x scale. For the fat
 * kind, a tap or a "Player" entering its trigger leads to Puff, and going out of view puts the
 * skeleton back on its "shouyou" loop. The clip name on track 0 is the only record of whether the
 * fish is puffed.
 */
#include "levels/common/BgFishSwimming.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/behaviours/TapLock.h"
#include "framework/behaviours/VisibleEvent.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

void BgFishSwimming::on_start() {
    speed = engine::Random::global().range(speedArea.x, speedArea.y);
    if (isFatFish)
        if (engine::GameObject* body = game_object().child(0))
            fatSkelet = engine::Ref<engine::SkeletonAnimation>(
                body->get_component<engine::SkeletonAnimation>());
    tap_lock::Listen(*this, isClick, tap_lock::kPropTime, [this] {
        App::MgrAudio().Play("common_click", false, 1, 1);
        App::MgrTool().TweenShake(&game_object(), 0);
        if (isFatFish) Puff();
    });
    if (auto* skelet = fatSkelet.get())
        VisibleEvent::Get(&skelet->game_object())->Event_BecameInvisible.Add(this, [this] {
            if (auto* s = fatSkelet.get()) s->set_animation(0, "shouyou", true);
        });
}

void BgFishSwimming::on_physics_step() {
    auto& t = transform();
    float x = isLocalMove ? t.local_position().x : t.position().x;
    engine::Vec3 scale = t.local_scale();
    // The bounds are checked before the move, so a fish can pass one by a step before it turns.
    // The x scale also multiplies the move, so flipping it turns picture and direction together:
    // at speed 2, scale 1 gives +2 and scale -1 gives -2.
    if (x > moveArea.y || x < moveArea.x) {
        scale = {-scale.x, scale.y, 1};
        t.set_local_scale(scale);
    }
    t.translate_local({speed * engine::Time::fixed_delta() * scale.x, 0});
}

void BgFishSwimming::Puff() {
    auto* skelet = fatSkelet.get();
    if (!skelet) return;
    std::string now = skelet->current_animation(0);
    // Both the swelling clip and the loop queued after it count as puffed; setting the clip again
    // would restart the swelling.
    if (now == "shoubian" || now == "pangyou") return;
    skelet->set_animation(0, "shoubian", false);
    skelet->add_animation(0, "pangyou", true);
}

void BgFishSwimming::on_trigger_enter(engine::Collider& other) {
    if (!isFatFish || !other.game_object().compare_tag("Player")) return;
    auto* skelet = fatSkelet.get();
    // Already puffed: neither a new puff nor its sound.
    if (!skelet) return;
    std::string now = skelet->current_animation(0);
    if (now == "shoubian" || now == "pangyou") return;
    Puff();
    App::MgrAudio().Play("1_puffer", false, 1, 1);
}

ENGINE_COMPONENT(BgFishSwimming) {
    t.field("moveArea", &BgFishSwimming::moveArea);
    t.field("speed", &BgFishSwimming::speed).set_at_start();
    t.field("isFatFish", &BgFishSwimming::isFatFish);
    t.field("isLocalMove", &BgFishSwimming::isLocalMove);
    t.field("fatSkelet", &BgFishSwimming::fatSkelet);
    t.field("speedArea", &BgFishSwimming::speedArea);
    t.field("isClick", &BgFishSwimming::isClick);
}

}  // namespace dinosea
