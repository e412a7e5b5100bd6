/*
 * Attaches listeners to a head's trigger and turns crossings of the water zone into sounds.
 * Nothing is stored here: each listener holds a reference to its owner and asks it for player
 * control at the moment of the crossing, so scripted dives stay silent. The hero's listeners play
 * splashes only, as DinSwimming changes its ambience by height; a creature's listeners swap the
 * ambience too.
 */
#include "characters/HeadCrossing.h"

#include <vector>

#include "characters/SteeredCharacter.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/managers/MgrAudio.h"

namespace dinosea {
namespace {

const std::vector<std::string> kInWater = {"in_water1", "in_water2", "in_water3"};
const std::vector<std::string> kOutWater = {"out_water1", "out_water2", "out_water3"};
const std::string kWaterAmbience = "amb_water";

bool is_water_zone(engine::Collider& c) {
    // Matches by object name, so renaming the zone in a level silences the crossings.
    return c.game_object().name() == HeadCrossing::kWaterZone;
}

void swap_ambience(const std::string& from, const std::string& to) {
    auto& audio = App::MgrAudio();
    // The old loop is stopped only if it is playing, but the new one starts either way, so a first
    // crossing works with no ambience running.
    if (audio.IsPlaying(from)) audio.Stop(from);
    audio.Play(to, true, 1, 1);
}

}  // namespace

void HeadCrossing::watch_hero(SteeredCharacter& owner, engine::GameObject* head) {
    if (!head) return;
    auto* relay = Collider2DEvent::Get(head);
    relay->Event_TriggerEnter2D.Add(&owner, [&owner](engine::GameObject*, engine::Collider& c) {
        if (is_water_zone(c) && owner.under_player_control())
            App::MgrAudio().RandomPlay(kInWater, false);
    });
    relay->Event_TriggerExit2D.Add(&owner, [&owner](engine::GameObject*, engine::Collider& c) {
        if (is_water_zone(c) && owner.under_player_control())
            App::MgrAudio().RandomPlay(kOutWater, false);
    });
}

void HeadCrossing::watch_creature(SteeredCharacter& owner, engine::GameObject* head,
                                  std::string airAmbience) {
    if (!head) return;
    auto* relay = Collider2DEvent::Get(head);
    relay->Event_TriggerEnter2D.Add(
        &owner, [&owner, airAmbience](engine::GameObject*, engine::Collider& c) {
            if (!is_water_zone(c) || !owner.under_player_control()) return;
            // The reverse of watch_hero: entering the air band means coming out of the water.
            App::MgrAudio().RandomPlay(kOutWater, false);
            swap_ambience(kWaterAmbience, airAmbience);
        });
    relay->Event_TriggerExit2D.Add(&owner,
                                   [&owner, airAmbience](engine::GameObject*, engine::Collider& c) {
                                       if (!is_water_zone(c) || !owner.under_player_control())
                                           return;
                                       App::MgrAudio().RandomPlay(kInWater, false);
                                       swap_ambience(airAmbience, kWaterAmbience);
                                   });
}

}  // namespace dinosea
