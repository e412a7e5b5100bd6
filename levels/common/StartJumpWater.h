#pragma once

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/Body.h"
#include "engine/render/ParticleSystem.h"

namespace dinosea {

class SeaTurtleCtr;
class TweenPathValue;

// The start of every creature part: the freed creature dives into the water along a path with
// a splash, is handed to the child, and the water ambience and level music start. Afterwards
// the entry zone pushes the creature down and away whenever it swims back into it.
class StartJumpWater : public engine::Component {
  public:
    // How each creature of the five levels is knocked back from the entry zone.
    struct KnockBack {
        float x_factor;
        float y;
    };
    static KnockBack KnockBackOf(int screneIndex);

    int screneIndex = 0;
    engine::Ref<SeaTurtleCtr> seaTurtle;
    engine::Ref<TweenPathValue> startPath;
    engine::Ref<engine::ParticleSystem> waterPar;
    engine::Prefab waterBox;
    engine::Ref<engine::Body> addRigi;
    bool isAdd = false;

    void on_start() override;

    engine::Routine StartAnim();

  private:
    void KnockBackEntered(engine::GameObject& body);
    void Release();
    // The creature of this scene's index, put under system or player control.
    bool TakeCreature();
    void HandToPlayer(bool after_dive);
    int release_ = 0;  // counts exits, so an old release never lands inside a new knock-back
};

}  // namespace dinosea
