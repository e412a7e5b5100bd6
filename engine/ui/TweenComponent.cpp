/*
 * Advances a 0 to 1 factor each frame, eases it and hands it to the subclass's apply(). The
 * enabled flag is the play state: play() and start_now() set it, and finish() clears it. The
 * factor stays linear in time and direction_ gives its sign, so reversing midway continues from
 * the same place.
 */
#include "engine/ui/TweenComponent.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void TweenComponent::play(bool forward) {
    direction_ = forward ? 1.0f : -1.0f;
    set_enabled(true);
}

void TweenComponent::reset_to_beginning() {
    factor_ = direction_ > 0 ? 0.0f : 1.0f;
    delay_armed_ = true;
    sample(factor_, false);
}

// Leaves factor_ alone, so sampling by hand does not move the place from which play goes on.
void TweenComponent::sample(float factor, bool /*finished*/) {
    apply(ease(method, factor));
}

void TweenComponent::start_now() {
    delay_armed_ = true;
    if (duration <= 0) {
        // Lands on the end without raising on_finished, since nothing has played.
        sample(1, true);
        factor_ = 1;
        set_enabled(false);
        return;
    }
    sample(0, false);
    set_enabled(true);
}

void TweenComponent::on_frame() {
    float dt = ignore_time_scale ? Time::unscaled_delta() : Time::delta();
    if (delay_armed_) {
        // The delay is read here rather than in start_now(), so a value set after begin() still
        // counts.
        delay_left_ = delay;
        delay_armed_ = false;
    }
    if (delay_left_ > 0) {
        delay_left_ -= dt;
        if (delay_left_ > 0) return;
        // Time beyond the delay goes to the tween: with 0.01 s left and a 0.03 s frame, it
        // advances by 0.02 s.
        dt = -delay_left_;
        delay_left_ = 0;
    }
    if (duration <= 0) {
        finish(direction_ > 0 ? 1.0f : 0.0f);
        return;
    }
    advance(dt / duration);
}

void TweenComponent::take_run_state(const Component& original) {
    const auto& from_tween = static_cast<const TweenComponent&>(original);
    factor_ = from_tween.factor_;
    direction_ = from_tween.direction_;
    delay_left_ = from_tween.delay_left_;
    delay_armed_ = from_tween.delay_armed_;
}

void TweenComponent::advance(float step) {
    factor_ += direction_ * step;
    switch (style) {
        case TweenStyle::Once:
            if (factor_ >= 1 || factor_ <= 0) {
                finish(factor_ >= 1 ? 1.0f : 0.0f);
                return;
            }
            break;
        case TweenStyle::Loop:
            // Wraps both ways: 1.25 becomes 0.25, and in reverse -0.25 becomes 0.75.
            factor_ -= std::floor(factor_);
            break;
        case TweenStyle::PingPong:
            // A long frame may turn round more than once; fold the overshoot back each time.
            while (factor_ > 1 || factor_ < 0) {
                // From 2.3 the first fold gives -0.3 and the second 0.3, turning the direction
                // twice, so it ends as it was.
                factor_ = factor_ > 1 ? 2 - factor_ : -factor_;
                direction_ = -direction_;
            }
            break;
    }
    sample(factor_, false);
}

void TweenComponent::finish(float end) {
    factor_ = end;
    sample(end, true);
    // Disabled before the handlers run, so one that calls play() is not undone afterwards.
    set_enabled(false);
    on_finished.raise();
}

ENGINE_COMPONENT_NAMED(engine::TweenComponent, "TweenComponent", TweenComponent) {
    t.field("method", &TweenComponent::method);
    t.field("style", &TweenComponent::style);
    t.field("duration", &TweenComponent::duration);
    t.field("delay", &TweenComponent::delay);
    t.field("ignore_time_scale", &TweenComponent::ignore_time_scale);
}

}  // namespace engine
