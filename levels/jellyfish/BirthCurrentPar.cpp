/*
 * Spawns short-lived particles on a timer and sends each along a randomly picked path. Each Birth
 * call picks the path, then a start point among that path's points, and hands the new object to
 * the path to be moved.
 */
#include "levels/jellyfish/BirthCurrentPar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/AlphaTween.h"
#include "framework/behaviours/TweenPathValue.h"

namespace dinosea {

namespace {
constexpr float kFirst = 1;
constexpr float kEvery = 0.1f;
constexpr float kLife = 3;
constexpr float kFade = 1;
}  // namespace

void BirthCurrentPar::on_start() {
    // The method is scheduled by name, so the string has to match the one registered below.
    invoke_repeating("Birth", kFirst, kEvery);
}

void BirthCurrentPar::Birth() {
    if (paths.empty() || !parObj) return;
    auto& random = engine::Random::global();
    pathCurrent = random.pick(paths);
    TweenPathValue* path = pathCurrent.get();
    if (!path || path->pathsPos.empty()) return;
    initPos = random.pick(path->pathsPos).xy();
    engine::GameObject* mote = parObj.instantiate({initPos.x, initPos.y, 0}, 0);
    if (!mote) return;
    mote->transform().set_local_scale({random.range(0.2f, 1.0f), random.range(0.2f, 1.0f), 0});
    // Set before PathMove, on the path object that other particles share.
    path->duration = static_cast<float>(random.range(3, 5));
    path->PathMove(*mote);
    // The fade lasts 1 s, so with a delay of 2 s it ends at 3 s, just when the particle is
    // destroyed.
    engine::AlphaTween::begin(*mote, kFade, 0).delay = static_cast<float>(random.range(0, 3));
    engine::GameObject::destroy(mote, kLife);
}

ENGINE_COMPONENT(BirthCurrentPar) {
    t.field("paths", &BirthCurrentPar::paths);
    t.field("parObj", &BirthCurrentPar::parObj);
    t.field("initPos", &BirthCurrentPar::initPos);
    t.field("pathCurrent", &BirthCurrentPar::pathCurrent);
    t.method("Birth", &BirthCurrentPar::Birth);
}

}  // namespace dinosea
