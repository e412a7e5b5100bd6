/*
 * Moves the object in followTrans after targetTrans on physics steps, for as long as isFollow is
 * set. The trigger sets that flag and starts the bubbles; GoHome undoes both when the fish passes
 * stopTrans, and a later trigger can start the chase again. The skeleton's animation runs on its
 * own repeating call, whether or not the fish is following.
 */
#include "frontend/screens/TitleFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"

namespace dinosea {

void TitleFollow::on_start() {
    if (engine::GameObject* fish = followTrans.get()) {
        engine::Vec3 p = fish->transform().local_position();
        // Saved in local space because GoHome restores it with set_local_position.
        initPos = {p.x, p.y};
    }
    // The method is named by a string, which has to match its registration at the end.
    invoke_repeating("SkeletAnim", 2, 4);
}

void TitleFollow::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    isFollow = true;
    if (auto* bubbles = swimPar.get()) bubbles->play();
}

void TitleFollow::on_physics_step() {
    engine::GameObject* fish = followTrans.get();
    engine::GameObject* target = targetTrans.get();
    if (!isFollow || !fish || !target) return;
    engine::Vec3 from = fish->transform().position();
    engine::Vec3 to = target->transform().position();
    // Each step changes the speed by at most 0.12 and cannot overshoot: beyond 10 units, going
    // from 2 to 5 takes 25 steps.
    float d = std::hypot(to.x - from.x, to.y - from.y);
    // Between the two bands the speed holds.
    if (d < kNear)
        followSpeed += std::clamp(kNearSpeed - followSpeed, -kSpeedStep, kSpeedStep);
    else if (d > kFar)
        followSpeed += std::clamp(kFarSpeed - followSpeed, -kSpeedStep, kSpeedStep);
    float dt = engine::Time::fixed_delta();
    // Distance affects x only through the speed, while y closes a share `dt` of the gap: with a
    // 0.02 s step, a gap of 2 closes by 0.04.
    fish->transform().translate_local({followSpeed * dt, (to.y - from.y) * dt});
    engine::GameObject* stop = stopTrans.get();
    // Without a stopTrans the fish never goes home.
    if (stop && fish->transform().position().x > stop->transform().position().x) GoHome(*fish);
}

void TitleFollow::GoHome(engine::GameObject& fish) {
    isFollow = false;
    fish.transform().set_local_position({initPos.x, initPos.y, 0});
    if (auto* bubbles = swimPar.get()) bubbles->stop();
}

void TitleFollow::SkeletAnim() {
    engine::SkeletonAnimation* skeleton = followSkelet.get();
    if (!skeleton || skeletName.empty()) return;
    // One random clip plays once, then the first name loops until the next call queues more.
    skeleton->add_animation(0, engine::Random::global().pick(skeletName), false);
    skeleton->add_animation(0, skeletName[0], true);
}

ENGINE_COMPONENT(TitleFollow) {
    t.field("followTrans", &TitleFollow::followTrans);
    t.field("targetTrans", &TitleFollow::targetTrans);
    t.field("isFollow", &TitleFollow::isFollow);
    t.field("stopTrans", &TitleFollow::stopTrans);
    t.field("initPos", &TitleFollow::initPos);
    t.field("swimPar", &TitleFollow::swimPar);
    t.field("followSpeed", &TitleFollow::followSpeed);
    t.field("skeletName", &TitleFollow::skeletName);
    t.field("followSkelet", &TitleFollow::followSkelet);
    t.method("SkeletAnim", &TitleFollow::SkeletAnim);
}

}  // namespace dinosea
