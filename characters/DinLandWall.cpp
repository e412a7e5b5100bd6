/*
 * Places the trigger beside the view at start, then tells the hero when it touches the wall and
 * when it leaves. The hero's own touch handler reads `isWall` to refuse steps to the left.
 */
#include "characters/DinLandWall.h"

#include "characters/DinSwimming.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "framework/behaviours/Collider2DEvent.h"

namespace dinosea {

void DinLandWall::on_start() {
    // Measured once, at start. With the left edge at x = -9 the wall goes to -10, keeping its
    // height.
    camLeft = engine::Camera::main_plane_point({0, 0});
    transform().set_position({camLeft.x - 1, transform().position().y, 0});
    auto* relay = Collider2DEvent::Get(&game_object());
    relay->Event_TriggerEnter2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
        DinSwimming* hero = dinState.get();
        if (!hero || !other.game_object().compare_tag("Player")) return;
        hero->isWall = true;
        hero->_DinAnim(DinSwimming::dinSkelet::idle);
    });
    relay->Event_TriggerExit2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
        DinSwimming* hero = dinState.get();
        if (!hero || !other.game_object().compare_tag("Player")) return;
        hero->isWall = false;
        // A finger still held down sets the hero walking again at once, without a new touch.
        hero->_DinAnim(hero->isPress ? DinSwimming::dinSkelet::walk : DinSwimming::dinSkelet::idle);
    });
}

ENGINE_COMPONENT(DinLandWall) {
    t.field("camLeft", &DinLandWall::camLeft).set_at_start();
    t.field("dinState", &DinLandWall::dinState);
}

}  // namespace dinosea
