#pragma once

#include "engine/core/Math.h"

namespace dinosea {

class SteeredCharacter;

// Floor objects (tag "Down") and ceiling objects (tag "Up") push a chasing character's heading
// bounds away from them while it touches them, and widen the bounds again once it has left.
struct ChaseBoundsValues {
    engine::Vec2 touchingDown;
    engine::Vec2 touchingUp;
    engine::Vec2 afterDown;
    engine::Vec2 afterUp;
};

class ChaseBounds {
  public:
    // Solid contacts of the character's own body. The bounds after leaving come 1 s later and
    // only if no contact with either is in progress by then (`inContact`).
    static void watch_contacts(SteeredCharacter& owner, engine::Vec2& bounds, bool& inContact,
                               ChaseBoundsValues values);
    // The character's own trigger zone; the bounds after leaving apply at once.
    static void watch_triggers(SteeredCharacter& owner, engine::Vec2& bounds,
                               ChaseBoundsValues values);
};

}  // namespace dinosea
