/*
 * Each physics step runs either Flee or Patrol, chosen by isSelfFollow, and then corrects the flip
 * and the height. A collider tagged "Player" sets that flag and the higher speed; the flag drops
 * by a delayed call, or earlier once followPos is out of range. Fleeing steers by the rotation,
 * while patrolling eases the rotation to 0 and keeps its direction in the sign of scaleX.
 */
#include "levels/common/FishSchool.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/behaviours/TapLock.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/LevelMath.h"

namespace dinosea {

namespace {
constexpr float kFleeRange = 8;
constexpr float kFleeSpeed = 6;
constexpr float kPatrolSpeed = 2;
constexpr float kFleeTime = 2;
constexpr float kTurnFactor = 0.2f;
}  // namespace

void FishSchool::on_start() {
    if (engine::GameObject* first = game_object().child(0))
        m_skelet = engine::Ref<engine::SkeletonAnimation>(
            first->get_component<engine::SkeletonAnimation>());
    tap_lock::Listen(*this, isClick, tap_lock::kPropTime, [this] {
        App::MgrAudio().Play("common_click", false, 1, 1);
        App::MgrTool().TweenShake(&game_object(), 0);
    });
    // The name matches the one registered with t.method below, so a rename has to change both.
    invoke_repeating("IdleAnim", 3, 5);
}

void FishSchool::on_physics_step() {
    if (isSelfFollow)
        Flee();
    else
        Patrol();
    // Comes after the move, so the height limits apply to this step's position.
    KeepUprightAndInside();
}

void FishSchool::Flee() {
    engine::GameObject* from = followPos.get();
    engine::Vec3 p = transform().position();
    // Without followPos, or more than 8 units from it, the flight ends here without a move, and
    // Patrol takes over on the next step.
    if (!from || engine::Vec2::distance(p.xy(), from->transform().position().xy()) > kFleeRange) {
        isSelfFollow = false;
        return;
    }
    roteZ = MgrData::Anglez(p, from->transform().position());
    // Each step covers a fifth of the angle that is left: a turn from 0 to 90 goes to 18, then to
    // 32.4.
    transform().set_rotation(level_math::TurnTowards(transform().rotation(), roteZ, kTurnFactor));
    transform().translate_local({moveSpeed * engine::Time::fixed_delta(), 0});
}

void FishSchool::Patrol() {
    // Undoes the flee speed of 6 that a touch leaves behind.
    moveSpeed = kPatrolSpeed;
    transform().set_rotation(level_math::TurnTowards(transform().rotation(), 0, kTurnFactor));
    // The size of scaleX counts as well as its sign: a scaleX of -2 swims left at 4 units per
    // second.
    transform().translate_local(
        {moveSpeed * static_cast<float>(scaleX) * engine::Time::fixed_delta(), 0});
    float x = transform().position().x;
    // The sign is set, not flipped, so a fish still past the bound on the next step keeps heading
    // back instead of turning again.
    if (x > moveArea.y)
        scaleX = -std::abs(scaleX);
    else if (x < moveArea.x)
        scaleX = std::abs(scaleX);
}

void FishSchool::KeepUprightAndInside() {
    angleZ = transform().rotation();
    scaleY = MgrData::OverTurnDir(angleZ, scaleY);
    // The z scale is never used by the engine's 2D transforms, so 1 keeps them invertible.
    transform().set_local_scale({static_cast<float>(scaleX), scaleY, 1});
    engine::Vec3 p = transform().position();
    // areaY.y is the upper limit and areaY.x the lower one.
    if (p.y > areaY.y)
        transform().set_position({p.x, areaY.y, 0});
    else if (p.y < areaY.x)
        transform().set_position({p.x, areaY.x, 0});
}

void FishSchool::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    moveSpeed = kFleeSpeed;
    isSelfFollow = true;
    // Flee moves along the heading alone, so the mirroring left by a leftward patrol is taken off
    // first.
    scaleX = std::abs(scaleX);
    App::MgrTool().YieldMethod(
        kFleeTime, [this] { isSelfFollow = false; }, this);
    App::MgrAudio().RandomPlay({"escape_fish1", "escape_fish2", "escape_fish3"}, false);
}

void FishSchool::IdleAnim() {
    auto* skelet = m_skelet.get();
    if (!skelet) return;
    // An empty list has nothing to pick from, so it is logged and the current animation goes on.
    if (idleName.empty()) {
        engine::Log::warning("FishSchool " + game_object().path() + ": no idle variations");
        return;
    }
    // Both calls queue on track 0: the variation plays once, then "idle" loops until the next
    // call.
    skelet->add_animation(0, engine::Random::global().pick(idleName), false);
    skelet->add_animation(0, "idle", true);
}

ENGINE_COMPONENT(FishSchool) {
    t.field("followPos", &FishSchool::followPos);
    t.field("moveArea", &FishSchool::moveArea);
    t.field("areaY", &FishSchool::areaY);
    t.field("moveSpeed", &FishSchool::moveSpeed);
    t.field("isSelfFollow", &FishSchool::isSelfFollow);
    t.field("roteZ", &FishSchool::roteZ);
    t.field("scaleY", &FishSchool::scaleY);
    t.field("angleZ", &FishSchool::angleZ);
    t.field("scaleX", &FishSchool::scaleX);
    t.field("isClick", &FishSchool::isClick);
    t.field("idleName", &FishSchool::idleName);
    t.field("m_skelet", &FishSchool::m_skelet);
    t.method("IdleAnim", &FishSchool::IdleAnim);
}

}  // namespace dinosea
