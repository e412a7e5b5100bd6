/*
 * Recycles background segments when a collider tagged "Player" enters this one's trigger:
 * lastTrans is switched off and nextTrans is switched on and moved. An empty reference skips its
 * half.
 */
#include "frontend/screens/TitleBgLoop.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace dinosea {

void TitleBgLoop::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    if (engine::GameObject* last = lastTrans.get()) last->set_active(false);
    if (engine::GameObject* next = nextTrans.get()) {
        next->set_active(true);
        // Measured from this segment, not from the hero: at x 40 with dis 20, the next lands at
        // 60.
        next->transform().set_position({transform().position().x + dis, 0, 0});
    }
}

ENGINE_COMPONENT(TitleBgLoop) {
    t.field("playerTrans", &TitleBgLoop::playerTrans);
    t.field("nextTrans", &TitleBgLoop::nextTrans);
    t.field("lastTrans", &TitleBgLoop::lastTrans);
    t.field("dis", &TitleBgLoop::dis);
}

}  // namespace dinosea
