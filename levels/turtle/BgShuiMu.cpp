/*
 * Moves a background jellyfish in one of two ways. With `isRote` false, a routine drifts it
 * endlessly between random points; with it true, each physics step steers it after `rotePos`. The
 * drift is started only in on_start, so clearing the flag later ends the chase without starting a
 * drift.
 */
#include "levels/turtle/BgShuiMu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PositionTween.h"
#include "framework/managers/MgrData.h"
#include "levels/common/LevelMath.h"

namespace dinosea {

namespace {
constexpr float kDriftSpeed = 0.5f;
constexpr float kSteerFactor = 0.02f;
// The jellyfish's head is its up side, a quarter turn from the heading.
constexpr float kHeadUp = 90;
}  // namespace

void BgShuiMu::on_start() {
    // Replaces any value set earlier, and matters only to the chase; the drift goes at
    // kDriftSpeed.
    moveSpeed = engine::Random::global().range(1.0f, 5.0f);
    if (!isRote) start_routine(IdleAnim());
}

engine::Routine BgShuiMu::IdleAnim() {
    auto& random = engine::Random::global();
    for (;;) {
        moveTarget = {random.range(kDriftX.x, kDriftX.y), random.range(kDriftY.x, kDriftY.y)};
        engine::Vec3 p = transform().position();
        // Gives every drift the same speed: 3 units at 0.5 take 6 s.
        time = engine::Vec2::distance(p.xy(), moveTarget) / kDriftSpeed;
        float heading = MgrData::Anglez({moveTarget, 0}, p);
        engine::Tweens::rotate_to(&game_object(), heading - kHeadUp, 1);
        // Lets the turn finish before the move, and also keeps the endless loop pausing when the
        // new point is so near that `time` is almost 0.
        co_await engine::wait_seconds(1);
        engine::PositionTween::begin(game_object(), time, {moveTarget, p.z}, true);
        co_await engine::wait_seconds(time);
    }
}

void BgShuiMu::on_physics_step() {
    if (!isRote) return;
    engine::GameObject* goal = rotePos.get();
    if (!goal) return;
    angleZ = MgrData::Anglez(goal->transform().position(), transform().position()) - kHeadUp;
    transform().set_rotation(level_math::TurnTowards(transform().rotation(), angleZ, kSteerFactor));
    // Goes along its own up side after the small turn, so it swims in a curve towards the goal,
    // and it does not stop on reaching it.
    transform().translate_local({0, moveSpeed * engine::Time::fixed_delta()});
}

ENGINE_COMPONENT(BgShuiMu) {
    t.field("isRote", &BgShuiMu::isRote);
    t.field("rotePos", &BgShuiMu::rotePos);
    t.field("moveTarget", &BgShuiMu::moveTarget);
    t.field("moveSpeed", &BgShuiMu::moveSpeed);
    t.field("time", &BgShuiMu::time);
    t.field("angleZ", &BgShuiMu::angleZ);
}

}  // namespace dinosea
