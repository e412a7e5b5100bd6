#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"

namespace dinosea {

class AcalephSwimming;
class PenguinCtr;
class SeaTurtleCtr;
class SharkCtr;
class TweenPathValue;

// The start of every creature part: the freed creature dives into the water along a path with
// a splash, is handed to the child, and the water ambience and level music start. Afterwards
// the entry zone pushes the creature down and away whenever it swims back into it.
//
// `screneIndex` picks the creature: 0 the sea turtle, 1 the jellyfish, 2 the penguin, 3 the
// shark, 4 the crocodile (the scene's one crocodile, not a field). Any other index dives no
// creature, but the splash, the sounds and the music keep their times.
class StartJumpWater : public engine::Component {
  public:
    // The moments at which the creature changes hands.
    enum class Moment { dive, afterDive, knockBack, release };

    int screneIndex = 0;
    engine::Ref<SeaTurtleCtr> seaTurtle;
    engine::Ref<AcalephSwimming> acaleph;
    engine::Ref<PenguinCtr> penguin;
    engine::Ref<SharkCtr> shark;
    engine::Ref<TweenPathValue> startPath;
    engine::Ref<engine::ParticleSystem> waterPar;
    engine::Prefab waterBox;
    engine::Ref<engine::Body> addRigi;
    bool isAdd = false;

    void on_start() override;

    engine::Routine StartAnim();

  private:
    void TakeCreature();
    void KnockBackEntered(engine::GameObject& body);
    void Release();
    // Sets the creature's control and animation for `moment`; false when the scene has none.
    bool Hand(Moment moment);
    int release_ = 0;  // counts exits, so an old release never lands inside a new knock-back
};

}  // namespace dinosea
