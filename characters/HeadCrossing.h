#pragma once

#include <string>

namespace engine {
class GameObject;
}

namespace dinosea {

class SteeredCharacter;

// The trigger zone on a character's head against the object named "waterColl": splash sounds
// and, for the creatures, the ambience swap, only under player control. The hero's zone is the
// water body (its head entering it goes in); a creature's is the air band above the waterline
// (its head entering it comes out).
class HeadCrossing {
  public:
    static constexpr const char* kWaterZone = "waterColl";

    static void watch_hero(SteeredCharacter& owner, engine::GameObject* head);
    // `airAmbience` loops while the creature's head is out of the water.
    static void watch_creature(SteeredCharacter& owner, engine::GameObject* head,
                               std::string airAmbience);
};

}  // namespace dinosea
