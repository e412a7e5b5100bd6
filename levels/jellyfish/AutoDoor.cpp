/*
 * Opens a door once for the hero and adjusts a looping hum by the side on which the hero leaves
 * the trigger. Entering raises the door, takes control from the hero for a cheer and gives it back
 * by a delayed call; isDoor keeps later entries from repeating this. The exit handler works
 * independently of isDoor, on the sound started in on_start.
 */
#include "levels/jellyfish/AutoDoor.h"

#include "characters/DinLandCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/PositionTween.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"
#include "levels/jellyfish/LandHero.h"

namespace dinosea {

namespace {
// A height to end at, not a distance to rise: it replaces the door's y whatever that was.
constexpr float kOpenHeight = 0.84f;
constexpr float kSlideTime = 1;
constexpr float kCheer = 1.5f;
constexpr float kHumPastDoor = 0.5f;
}  // namespace

void AutoDoor::on_start() {
    hum_ = engine::Ref<engine::AudioSource>(App::MgrAudio().Play("2_amb_exit", true, 1, 1));
}

void AutoDoor::on_trigger_enter(engine::Collider& other) {
    if (isDoor || !other.game_object().compare_tag("Player")) return;
    auto* hero = other.game_object().get_component_in_parent<DinLandCtr>();
    if (!hero) return;
    // Set after the hero is found, so a Player collider without a DinLandCtr does not use up the
    // opening.
    isDoor = true;
    dinLandState = engine::Ref<DinLandCtr>(hero);
    engine::Vec3 at = transform().position();
    engine::PositionTween::begin(game_object(), kSlideTime, {at.x, kOpenHeight, 0}, true);
    App::MgrAudio().Play("2_yellow_door_open", false, 1, 1);
    hero->_DinAnim(DinLandCtr::DinAnimType::happy);
    hero->_DinCtr(DinLandCtr::DinCtr::system);
    App::MgrTool().YieldMethod(
        kCheer,
        [this] {
            if (DinLandCtr* h = dinLandState.get()) land_hero::HandBack(*h);
        },
        this);
}

void AutoDoor::on_trigger_exit(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    auto* hum = hum_.get();
    if (!hum) return;
    // Leaving to the right of the door halves the hum; leaving to the left restores full volume.
    bool past = other.game_object().transform().position().x > transform().position().x;
    hum->set_volume(past ? kHumPastDoor : 1);
}

ENGINE_COMPONENT(AutoDoor) {
    t.field("dinLandState", &AutoDoor::dinLandState);
    t.field("isDoor", &AutoDoor::isDoor);
}

}  // namespace dinosea
