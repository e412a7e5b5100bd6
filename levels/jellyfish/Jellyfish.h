#pragma once

#include "characters/AcalephSwimming.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace dinosea {

// How the sea part's scripts give the jellyfish back to the child.
namespace jellyfish {

using Ctr = AcalephSwimming::AcaleCtr;
using Anim = AcalephSwimming::AcaleAnimType;

// Swimming if a finger is down, else idle.
inline void Resume(AcalephSwimming& j) {
    j._AcaleAnim(j.isPress ? Anim::swimming : Anim::idle);
}

// The child's again, swimming on if a finger is still down.
inline void HandBack(AcalephSwimming& j) {
    j._AcaleCtr(Ctr::playerCtr);
    Resume(j);
}

// The hazards write the control field itself, only when it differs.
inline void WriteCtr(AcalephSwimming& j, Ctr c) {
    if (j._acaleCtr != c) j._acaleCtr = c;
}

// The jellyfish whose collider this is, if the collider is tagged as the steered one.
inline AcalephSwimming* Of(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return nullptr;
    return other.game_object().get_component_in_parent<AcalephSwimming>();
}

}  // namespace jellyfish
}  // namespace dinosea
