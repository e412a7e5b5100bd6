#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/HandlerList.h"
#include "engine/ui/TweenCurve.h"

namespace engine {

// Base of the tween components: one value of its object driven from `from` to `to` over
// `duration` seconds after `delay`. It plays while enabled (an authored one starts on its own),
// on game time unless `ignore_time_scale` is set. A Once tween disables itself at the end and
// tells on_finished; the component stays, so it can be played again, reversed or removed. A
// disabled tween keeps its place and resumes when enabled again.
class TweenComponent : public Component {
  public:
    TweenMethod method = TweenMethod::Linear;
    TweenStyle style = TweenStyle::Once;
    float duration = 1;
    float delay = 0;
    bool ignore_time_scale = false;

    // Called at the end of a Once tween; handlers with a destroyed owner are dropped.
    HandlerList<> on_finished;

    // Plays towards `to` (forward) or back towards `from`, from where it stands.
    void play(bool forward = true);
    void play_forward() { play(true); }
    void play_reverse() { play(false); }
    // Back to the start of the current direction, the delay to wait again, without playing.
    void reset_to_beginning();
    // Sets the value at a factor of 0..1 (eased by `method`); `finished` marks the end.
    void sample(float factor, bool finished);

    // 0 at `from`, 1 at `to`.
    float factor() const { return factor_; }
    bool forward() const { return direction_ > 0; }
    // Enabled on an active object and not yet at its end.
    bool is_playing() const { return is_active_and_enabled(); }

    void on_frame() override;
    void take_run_state(const Component& original) override;

  protected:
    // Applies the eased factor to the object: 0 is `from`, 1 is `to`.
    virtual void apply(float eased) = 0;

    // The start of every begin(): reuses the object's tween of type T, restarting it as a Once
    // tween with no finish handlers. After the caller sets from and to, call start_now(). The
    // delay and the other settings are read from the next frame on, so a caller may still set
    // them after begin().
    template <class T>
    static T& restart(GameObject& object, float duration) {
        T& tween = *object.get_or_add_component<T>();
        tween.duration = duration;
        tween.style = TweenStyle::Once;
        tween.on_finished.clear();
        tween.factor_ = 0;
        tween.direction_ = 1;
        return tween;
    }
    // restart() for a tween that starts from its object's value now towards `to`.
    template <class T, class V>
    static T& restart_towards(GameObject& object, float duration, V to) {
        T& tween = restart<T>(object, duration);
        tween.from = tween.value();
        tween.to = to;
        tween.start_now();
        return tween;
    }
    // A duration of 0 or less lands on the end at once; anything else plays.
    void start_now();

  private:
    void advance(float step);
    void finish(float end);

    float factor_ = 0;
    float direction_ = 1;
    float delay_left_ = 0;
    bool delay_armed_ = true;
};

}  // namespace engine
