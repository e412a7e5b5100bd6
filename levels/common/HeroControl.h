#pragma once

#include "characters/DinSwimming.h"
#include "characters/TurtleFllower.h"

namespace dinosea {

// The level scripts' words for the hero of the water levels and its young companion.
namespace hero {

using State = DinSwimming::dinCtr;
using Anim = DinSwimming::dinSkelet;
using Follower = TurtleFllower::turtleState;

// The exit scripts write the control field itself, without the property.
inline void WriteState(DinSwimming& d, State s) {
    d._dinState = s;
}
inline void SetAnim(DinSwimming& d, Anim a) {
    d._DinAnim(a);
}
inline void SetFollower(TurtleFllower& f, Follower s) {
    f._Turtle(s);
}

}  // namespace hero
}  // namespace dinosea
