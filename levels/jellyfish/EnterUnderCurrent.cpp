/*
 * Carries the jellyfish along a row of points, from the nearest allowed entry to the last one. The
 * trigger stores the jellyfish and starts EnterCurrent, which takes control, calls
 * FindNearestEntry and draws the jellyfish to the chosen point. It then rebuilds ridePath from the
 * remaining points and lets that path do the moving. Control, camera smoothing and coll are
 * restored at the end, about 3.5 s after the start.
 */
#include "levels/jellyfish/EnterUnderCurrent.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"
#include "framework/app/App.h"
#include "framework/behaviours/CameraFollowTarget.h"
#include "framework/behaviours/TweenPathValue.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "levels/jellyfish/Jellyfish.h"

namespace dinosea {

namespace {
constexpr float kDrawIn = 0.5f;
constexpr float kRide = 1.5f;
constexpr float kRideScale = 0.8f;
// The camera keeps up closely during the ride.
constexpr float kRideSmooth = 0.2f;
constexpr float kFreeSmooth = 0.5f;

void SetSmooth(engine::Ref<CameraFollowTarget>& cam, float t) {
    if (auto* c = cam.get()) c->smoothTime = t;
}
}  // namespace

void EnterUnderCurrent::on_trigger_enter(engine::Collider& other) {
    AcalephSwimming* jelly = jellyfish::Of(other);
    // An empty list is turned away here because FindNearestEntry reads point 0 without checking.
    if (!jelly || enterPos.empty()) return;
    // Must be stored before the routine starts, as FindNearestEntry reads the position through it.
    acalephState = engine::Ref<AcalephSwimming>(jelly);
    start_routine(EnterCurrent());
}

// Only the first half of the points can start a ride.
void EnterUnderCurrent::FindNearestEntry() {
    engine::Vec2 at = acalephState->transform().position().xy();
    auto distance_to = [&](int j) {
        auto* point = enterPos[static_cast<std::size_t>(j)].get();
        // A missing point counts as extremely far away, so any real point nearby beats it.
        return point ? engine::Vec2::distance(point->transform().position().xy(), at) : 1e9f;
    };
    smallDis = distance_to(0);
    mixIndex = 0;
    // With 6 points the limit is 3, so points 0 to 2 compete; with 5 it is 2.5, which gives the
    // same three. On equal distances the lower index stays.
    for (int j = 1; j < static_cast<float>(enterPos.size()) * 0.5f; ++j) {
        float d = distance_to(j);
        if (d < smallDis) {
            smallDis = d;
            mixIndex = j;
        }
    }
}

engine::Routine EnterUnderCurrent::EnterCurrent() {
    AcalephSwimming* jelly = acalephState.get();
    if (!jelly) co_return;
    App::MgrAudio().Play("1_flashwave", false, 1, 1);
    SetSmooth(cam, kRideSmooth);
    jelly->_AcaleCtr(jellyfish::Ctr::systemCtr);
    jelly->_AcaleAnim(jellyfish::Anim::swimNoMove);
    // Kept inactive for the whole ride and switched on again just before control is returned.
    if (auto* c = coll.get()) c->set_active(false);

    FindNearestEntry();
    engine::GameObject& body = jelly->game_object();
    engine::ScaleTween::begin(body, kDrawIn, {kRideScale, kRideScale, kRideScale});
    if (auto* start = enterPos[static_cast<std::size_t>(mixIndex)].get())
        engine::PositionTween::begin(body, kDrawIn, start->transform().position(), true);
    index = 0;
    TweenPathValue* path = ridePath.get();
    // ridePath is reused, so the points of an earlier ride have to go before new ones are added.
    if (path) path->pathsPos.clear();
    co_await engine::next_physics_step();

    if ((path = ridePath.get())) {
        // The ride follows the order of enterPos: with 6 points and an entry at 2, points 2, 3, 4
        // and 5 are added and index ends at 4.
        for (std::size_t i = static_cast<std::size_t>(mixIndex); i < enterPos.size(); ++i, ++index)
            if (auto* point = enterPos[i].get())
                path->pathsPos.push_back(point->transform().position());
    }
    // The tween to the entry point has to finish before PathMove, or both would move the jellyfish
    // at once.
    co_await engine::wait_seconds(kDrawIn);

    if ((jelly = acalephState.get()) && (path = ridePath.get()))
        path->PathMove(jelly->game_object());
    co_await engine::wait_seconds(kRide);

    // The jellyfish grows back from 0.8 to full size in 0.5 s, well before it is handed back.
    if ((jelly = acalephState.get()))
        engine::ScaleTween::begin(jelly->game_object(), kDrawIn, {1, 1, 1});
    co_await engine::wait_seconds(1);

    App::MgrData().AudioFadeInOrOut("1_flashwave", 1, 0, 0.5f);
    App::MgrAudio().Play("1_flashwave_out", false, 1, 1);
    co_await engine::wait_seconds(0.5f);

    if (auto* c = coll.get()) c->set_active(true);
    SetSmooth(cam, kFreeSmooth);
    // Control comes back last, after the sound has faded and the camera has its normal smoothing
    // again.
    if ((jelly = acalephState.get())) jellyfish::HandBack(*jelly);
}

ENGINE_COMPONENT(EnterUnderCurrent) {
    using T = EnterUnderCurrent;
    t.field("enterPos", &T::enterPos);
    t.field("coll", &T::coll);
    t.field("ridePath", &T::ridePath);
    t.field("cam", &T::cam);
    t.field("acalephState", &T::acalephState);
    t.field("smallDis", &T::smallDis);
    t.field("mixIndex", &T::mixIndex);
    t.field("index", &T::index);
}

}  // namespace dinosea
