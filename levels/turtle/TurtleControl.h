#pragma once

#include "characters/SeaTurtleCtr.h"
#include "engine/core/GameObject.h"

namespace dinosea {

// The level scripts' words for taking the sea turtle over and handing it back.
namespace turtle {

using State = SeaTurtleCtr::seaTurtleState;
using Anim = SeaTurtleCtr::seaTurtleAnim;
using Dir = SeaTurtleCtr::seaDir;

inline void SetState(SeaTurtleCtr& t, State s) {
    t._SeaTurtleState(s);
}
// A few scripts write the field itself, without the property.
inline void WriteState(SeaTurtleCtr& t, State s) {
    t._seaTurtleState = s;
}
inline State GetState(const SeaTurtleCtr& t) {
    return t._SeaTurtleState();
}
inline void SetAnim(SeaTurtleCtr& t, Anim a) {
    t._SeaTurtleAnim(a);
}
inline void SetDir(SeaTurtleCtr& t, Dir d) {
    t._SeaDir(d);
}

// The body zone used in the water, and the foot used on land.
void SwimColl(SeaTurtleCtr& t, bool on);
void FootColl(SeaTurtleCtr& t, bool on);
// The skeleton's own object when it sits on a child, else null (then the turtle's own
// rotation is the skeleton's).
engine::GameObject* SkeletonChild(SeaTurtleCtr& t);

// The turtle controller on a body that entered a zone: on the object or one of its parents.
SeaTurtleCtr* Of(engine::GameObject& body);

}  // namespace turtle
}  // namespace dinosea
