/*
 * Pulls a pupil towards seaTurtle on each physics step, aiming at a point inside a world-space
 * box; climpX and climpY hold the low bound in x and the high bound in y. on_enable builds that
 * box for the shark's eye, while other eyes use the values already set. The crocodile's eye also
 * gets a timed random glance.
 */
#include "levels/common/EyeLookPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PositionTween.h"

namespace dinosea {

namespace {
constexpr float kSharkBox = 0.25f;
constexpr float kPull = 0.02f;
constexpr float kGlanceTime = 2;
}  // namespace

void EyeLookPlayer::on_enable() {
    if (isSharkEye) {
        // Back to rest first, or enabling again would centre the box on wherever the pupil had
        // drifted. With a parent at the origin, the default initPos gives x from -5.52 to -5.02.
        transform().set_local_position(initPos);
        engine::Vec3 p = transform().position();
        climpX = {p.x - kSharkBox, p.x + kSharkBox, 0};
        climpY = {p.y - kSharkBox, p.y + kSharkBox, 0};
    }
    if (isCrocod)
        if (auto* glance = game_object().get_component<engine::PositionTween>())
            glance->set_enabled(false);
}

void EyeLookPlayer::on_start() {
    if (isCrocod) invoke_repeating("EyeMove", 3, 5);
}

void EyeLookPlayer::on_physics_step() {
    engine::GameObject* target = seaTurtle.get();
    if (!target) return;
    engine::Vec3 t = target->transform().position();
    positionX = engine::clamp(t.x, climpX.x, climpX.y);
    positionY = engine::clamp(t.y, climpY.x, climpY.y);
    engine::Vec3 p = transform().position();
    engine::Vec3 to{positionX, positionY, 0};
    // Covers 2 percent of the remaining way, so a gap of 0.5 shrinks by 0.01 in one step.
    transform().set_position(engine::lerp(engine::Vec3{p.x, p.y, 0}, to, kPull));
}

void EyeLookPlayer::EyeMove() {
    auto& random = engine::Random::global();
    // About half of the five-second calls end here, which makes the glances irregular.
    if (!random.chance(0.5f)) return;
    const engine::Vec3 corners[] = {
        {climpX.x, climpY.y, 0}, {climpX.x, climpY.x, 0}, {climpX.y, climpY.y, 0}};
    engine::PositionTween::begin(game_object(), kGlanceTime, corners[random.range(0, 3)], true);
}

ENGINE_COMPONENT(EyeLookPlayer) {
    t.field("seaTurtle", &EyeLookPlayer::seaTurtle);
    t.field("climpX", &EyeLookPlayer::climpX);
    t.field("climpY", &EyeLookPlayer::climpY);
    t.field("isSharkEye", &EyeLookPlayer::isSharkEye);
    t.field("isCrocod", &EyeLookPlayer::isCrocod);
    t.field("positionX", &EyeLookPlayer::positionX);
    t.field("positionY", &EyeLookPlayer::positionY);
    t.field("initPos", &EyeLookPlayer::initPos);
    t.method("EyeMove", &EyeLookPlayer::EyeMove);
}

}  // namespace dinosea
