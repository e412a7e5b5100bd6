#pragma once

#include "characters/DinLandCtr.h"

namespace dinosea {

// How the land part's scripts give the hero back to the child.
namespace land_hero {

// Running if a finger is down, else standing.
inline void Resume(DinLandCtr& hero) {
    hero._DinAnim(hero.isPress ? DinLandCtr::DinAnimType::walk : DinLandCtr::DinAnimType::idle);
}

// The child's again, running on if a finger is still down.
inline void HandBack(DinLandCtr& hero) {
    hero._DinCtr(DinLandCtr::DinCtr::player);
    Resume(hero);
}

}  // namespace land_hero
}  // namespace dinosea
