/*
 * Plays a fixed table of scale steps on an object, through a component that is added to it on its
 * first shake. That component also remembers the last start, so each object has its own debounce.
 */
#include "frontend/screens/ShakeStandIn.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ScaleTween.h"

namespace dinosea {

namespace {

struct ShakeStep {
    float factor;
    float seconds;
};

constexpr ShakeStep kSteps[] = {{1.3f, 0.1f},  {0.9f, 0.09f},  {1.2f, 0.08f},
                                {1.0f, 0.07f}, {1.05f, 0.06f}, {1.0f, 0.05f}};
constexpr double kDebounceSeconds = 0.5;

}  // namespace

void ShakeStandIn::TweenShake(engine::GameObject& object, float delay) {
    auto* shake = object.get_or_add_component<ShakeStandIn>();
    double now = engine::Time::now();
    // The initial -1 lets the first shake through; an ignored call leaves the time alone, so it
    // does not lengthen the block.
    if (shake->last_start_ >= 0 && now - shake->last_start_ < kDebounceSeconds) return;
    shake->last_start_ = now;
    shake->start_routine(shake->IE_Shake(delay));
}

engine::Routine ShakeStandIn::IE_Shake(float delay) {
    co_await engine::wait_seconds(delay);
    engine::Vec3 start = transform().local_scale();
    for (const ShakeStep& step : kSteps) {
        // Factors apply to the scale read after the delay, not to the previous step: from 2 it
        // goes to 2.6, then 1.8.
        engine::Vec3 to{start.x * step.factor, start.y * step.factor, start.z};
        engine::ScaleTween::begin(game_object(), step.seconds, to);
        co_await engine::wait_seconds(step.seconds);
    }
}

ENGINE_COMPONENT(ShakeStandIn) {}

}  // namespace dinosea
