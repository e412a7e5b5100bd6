/*
 * Handles what a falling stone does when it touches something. Contact with the floor layer fades
 * and destroys it, while contact with a Player object plays a clatter and schedules a stop of the
 * body that was hit. Both delayed effects of a hit run through MgrTool.
 */
#include "levels/jellyfish/DesStone.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/ui/AlphaTween.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {
constexpr float kFade = 1;
constexpr float kStopAfter = 0.5f;
const std::vector<std::string> kHits = {"2_rock_hit1", "2_rock_hit2", "2_rock_hit3", "2_rock_hit4"};
}  // namespace

void DesStone::on_contact_begin(const engine::Contact& contact) {
    engine::GameObject* other = contact.other_object;
    if (!other) return;
    if (other->layer() == kFloorLayer) {
        // The stone lives on for 1 s while it fades, so further floor contacts in that time must
        // not start the fade again.
        if (landed_) return;
        landed_ = true;
        engine::AlphaTween::begin(game_object(), kFade, 0);
        engine::GameObject::destroy(&game_object(), kFade);
        return;
    }
    if (!other->compare_tag("Player") || !contact.other_collider) return;
    // The clatter belongs to the first hit; later ones still count and still stop the body.
    if (++collIndex == 1)
        App::MgrTool().YieldMethod(
            0.1f, [this] { RockSound(); }, this);
    // Captured by value, so each hit keeps its own target: hits at 0 s and 0.3 s stop their bodies
    // at 0.5 s and 0.8 s.
    engine::Ref<engine::Body> hit(contact.other_collider->attached_body());
    App::MgrTool().YieldMethod(
        kStopAfter,
        [this, hit] {
            acalephRigi = hit;
            if (auto* body = acalephRigi.get()) {
                body->set_velocity({0, 0});
                body->set_angular_velocity(0);
            }
        },
        this);
}

// Switches on all the stone's colliders, including any that were disabled, once it has left a
// trigger on the floor layer.
void DesStone::on_trigger_exit(engine::Collider& other) {
    if (other.game_object().layer() != kFloorLayer) return;
    for (auto* c : game_object().get_components<engine::Collider>()) c->set_enabled(true);
}

// Each hit clip that is not playing as a registered sound starts a random overlapping one, so a
// stone's hit sounds as a clatter of up to four.
void DesStone::RockSound() {
    auto& audio = App::MgrAudio();
    for (const auto& clip : kHits)
        if (!audio.IsPlaying(clip)) audio.RandomPlay(kHits, false);
}

ENGINE_COMPONENT(DesStone) {
    t.field("acalephRigi", &DesStone::acalephRigi);
    t.field("collIndex", &DesStone::collIndex);
}

}  // namespace dinosea
