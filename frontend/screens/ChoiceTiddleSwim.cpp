/*
 * Keeps a fish swimming by chaining straight trips: StartTrip picks a target, turns the fish and
 * starts the tween, and the routine sleeps for exactly that trip's duration before the next.
 */
#include "frontend/screens/ChoiceTiddleSwim.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PositionTween.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"

namespace dinosea {

void ChoiceTiddleSwim::on_start() {
    App::MgrAudio().Play("amb_map", true, 1, 1);
    start_routine(IE_Swim());
}

engine::Routine ChoiceTiddleSwim::IE_Swim() {
    for (;;) {
        StartTrip();
        co_await engine::wait_seconds(travel_time_);
    }
}

void ChoiceTiddleSwim::StartTrip() {
    engine::Random& rnd = engine::Random::global();
    engine::Vec3 here = transform().position();
    target_ = {rnd.range(kMinX, kMaxX), rnd.range(kMinY, kMaxY), here.z};
    engine::Vec3 s = transform().local_scale();
    // The sign of the x scale mirrors the fish. Taking the absolute value first keeps an earlier
    // flip from being undone by the next.
    float facing = here.x > target_.x ? -1.0f : 1.0f;
    transform().set_local_scale({facing * std::abs(s.x), s.y, s.z});
    float distance = std::hypot(target_.x - here.x, target_.y - here.y);
    // A trip of 4 units lasts between 14 and 20 s.
    travel_time_ = distance * rnd.range(kMinSecondsPerUnit, kMaxSecondsPerUnit);
    auto& tween = engine::PositionTween::begin(game_object(), travel_time_, target_, true);
    // Linear keeps the speed constant along the whole trip.
    tween.method = engine::TweenMethod::Linear;
}

ENGINE_COMPONENT(ChoiceTiddleSwim) {}

}  // namespace dinosea
