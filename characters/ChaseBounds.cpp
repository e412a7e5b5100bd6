/*
 * Switches a character's heading bounds as it touches and leaves objects tagged "Down" or "Up".
 * Both methods add handlers to the Collider2DEvent relay on the owner's object and then return;
 * the work happens later, when contacts arrive. The handlers keep references to the caller's
 * bounds and flag but their own copy of the values, so those two variables must live as long as
 * the handlers can run.
 */
#include "characters/ChaseBounds.h"

#include "characters/SteeredCharacter.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

void ChaseBounds::watch_contacts(SteeredCharacter& owner, engine::Vec2& bounds, bool& inContact,
                                 ChaseBoundsValues values) {
    auto* relay = Collider2DEvent::Get(&owner.game_object());
    // With the crocodile's values, touching a "Down" object sets the bounds to 45 to 60, which
    // forces a climb away from the floor.
    relay->Event_ColliderEnter2D.Add(
        &owner, [&bounds, &inContact, values](engine::GameObject*, const engine::Contact& c) {
            if (!c.other_object) return;
            if (c.other_object->compare_tag("Down")) {
                inContact = true;
                bounds = values.touchingDown;
            } else if (c.other_object->compare_tag("Up")) {
                inContact = true;
                bounds = values.touchingUp;
            }
        });
    relay->Event_ColliderExit2D.Add(&owner, [&owner, &bounds, &inContact, values](
                                                engine::GameObject*, const engine::Contact& c) {
        if (!c.other_object) return;
        bool down = c.other_object->compare_tag("Down");
        // Other tags are ignored here, so brushing past something else does not clear the contact
        // flag.
        if (!down && !c.other_object->compare_tag("Up")) return;
        inContact = false;
        engine::Vec2 after = down ? values.afterDown : values.afterUp;
        App::MgrTool().YieldMethod(
            1,
            [&bounds, &inContact, after] {
                // The flag is read when the delay ends. If the character leaves the floor and
                // touches the ceiling half a second later, the flag is true again and the
                // ceiling's bounds stay.
                if (!inContact) bounds = after;
            },
            &owner);
    });
}

void ChaseBounds::watch_triggers(SteeredCharacter& owner, engine::Vec2& bounds,
                                 ChaseBoundsValues values) {
    auto* relay = Collider2DEvent::Get(&owner.game_object());
    // No flag or delay is used here, so the latest event decides the bounds.
    relay->Event_TriggerEnter2D.Add(&owner,
                                    [&bounds, values](engine::GameObject*, engine::Collider& c) {
                                        auto& other = c.game_object();
                                        if (other.compare_tag("Down")) bounds = values.touchingDown;
                                        if (other.compare_tag("Up")) bounds = values.touchingUp;
                                    });
    relay->Event_TriggerExit2D.Add(&owner,
                                   [&bounds, values](engine::GameObject*, engine::Collider& c) {
                                       auto& other = c.game_object();
                                       if (other.compare_tag("Down")) bounds = values.afterDown;
                                       if (other.compare_tag("Up")) bounds = values.afterUp;
                                   });
}

}  // namespace dinosea
