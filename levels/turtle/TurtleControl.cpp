/*
 * Small helpers that switch the turtle's swimming and foot zones and look up its skeleton object
 * or controller, doing nothing or returning null when a reference is unset.
 */
#include "levels/turtle/TurtleControl.h"

#include "engine/physics/Collider.h"

namespace dinosea::turtle {

void SwimColl(SeaTurtleCtr& t, bool on) {
    if (auto* c = t.swimColl.get()) c->set_enabled(on);
}

void FootColl(SeaTurtleCtr& t, bool on) {
    if (auto* foot = t.footColl.get()) foot->set_active(on);
}

engine::GameObject* SkeletonChild(SeaTurtleCtr& t) {
    auto* s = t.seaTurtleSkelet.get();
    if (!s || &s->game_object() == &t.game_object()) return nullptr;
    return &s->game_object();
}

SeaTurtleCtr* Of(engine::GameObject& body) {
    // The search starts at the body itself, so the nearest controller wins.
    for (engine::GameObject* g = &body; g; g = g->parent())
        if (auto* t = g->get_component<SeaTurtleCtr>()) return t;
    return nullptr;
}

}  // namespace dinosea::turtle
