/*
 * Walks the hero in at the start of the land part and then holds it at the stop's trigger. For the
 * walk-in the hero is under system control, which the trigger handlers ignore; after kWalkIn
 * seconds it is handed back. From then on, entering the trigger sets isWall and wallFacing on the
 * hero, and leaving clears them.
 */
#include "levels/jellyfish/StartStop.h"

#include "characters/DinLandCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "framework/app/App.h"
#include "framework/managers/MgrTool.h"
#include "levels/jellyfish/LandHero.h"

namespace dinosea {

namespace {
// The hero walks in by itself for this long before it answers the child's touches.
constexpr float kWalkIn = 3;
}  // namespace

void StartStop::on_start() {
    if (isNoStart) return;
    engine::Vec3 corner = engine::Camera::main_plane_point({0, 0});
    camLeft = corner.xy();
    // Only x comes from the corner of the view; the stop keeps its own height.
    transform().set_position({camLeft.x, transform().position().y, 0});
    DinLandCtr* hero = dinLandState.get();
    if (!hero) return;
    hero->_DinAnim(DinLandCtr::DinAnimType::walk);
    hero->_DinCtr(DinLandCtr::DinCtr::system);
    App::MgrTool().YieldMethod(
        kWalkIn,
        [this] {
            // Looked up again, as the hero may have gone during the walk-in.
            if (DinLandCtr* h = dinLandState.get()) land_hero::HandBack(*h);
        },
        this);
}

DinLandCtr* StartStop::hero_under_player(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return nullptr;
    DinLandCtr* hero = dinLandState.get();
    // The collider has to sit on the hero's own object; one on a child object is not accepted.
    if (!hero || &other.game_object() != &hero->game_object()) return nullptr;
    return hero->_DinCtr() == DinLandCtr::DinCtr::player ? hero : nullptr;
}

void StartStop::on_trigger_enter(engine::Collider& other) {
    DinLandCtr* hero = hero_under_player(other);
    if (!hero) return;
    auto blocked = isLeft ? DinLandCtr::DinDir::right : DinLandCtr::DinDir::left;
    // With isLeft set, a hero facing right is stopped and one facing left passes.
    if (hero->_DinDir() != blocked) return;
    hero->isWall = true;
    hero->wallFacing = blocked;
    hero->_DinAnim(DinLandCtr::DinAnimType::idle);
}

void StartStop::on_trigger_exit(engine::Collider& other) {
    DinLandCtr* hero = hero_under_player(other);
    if (!hero) return;
    hero->isWall = false;
    hero->wallFacing.reset();
    land_hero::Resume(*hero);
}

ENGINE_COMPONENT(StartStop) {
    t.field("camLeft", &StartStop::camLeft);
    t.field("dinLandState", &StartStop::dinLandState);
    t.field("isNoStart", &StartStop::isNoStart);
    t.field("isLeft", &StartStop::isLeft);
}

}  // namespace dinosea
