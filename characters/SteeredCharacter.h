#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "framework/behaviours/ControllerShape.h"

namespace dinosea {

// The clip an animation state plays and whether it loops; an empty name sets no clip.
struct StateClip {
    const char* clip;
    bool loop;
};

// What every finger-steered character shares: finger-down and finger-up from the gesture
// service (a touch on a button or on something tagged "Click" never steers), the finger as a
// point on the play plane, the chase taps with their speed bursts and the chase hint, and
// playing clips and variants on the skeleton. Each controller keeps its own state names and
// values and reads its own fields through the hooks below.
class SteeredCharacter : public engine::Component, public ControllerShape {
  public:
    // Fields every steered character has, under the same names.
    float tempSpeed = 0;
    bool isPress = false;
    bool isChase = false;
    float chaseMinSpeed = 0;
    engine::Ref<engine::GameObject> fingerGuide;
    float timeChase = 0;
    int ChaseClickNum = 0;
    bool isFingerShow = false;
    // Run-time steering values: the finger as a world point, the target heading, the current
    // z rotation and the vertical mirror.
    engine::Vec3 fingerDownPos;
    float roteZ = 0;
    float angleZ = 0;
    float scaleY = 1;

    // ControllerShape
    float temp_speed() const override { return tempSpeed; }
    void set_temp_speed(float speed) override { tempSpeed = speed; }
    engine::GameObject* controlled_object() override { return &game_object(); }
    bool under_player_control() const { return control_state_value() == 0; }

    // Who drives the character, in the words every controller shares; each maps them onto
    // its own control-state values.
    enum class Control { player, system, camera };
    virtual void set_control(Control who) = 0;
    // A controller's own value for `who`, from its three.
    template <class E>
    static E control_value(Control who, E player, E system, E camera) {
        return who == Control::player ? player : who == Control::system ? system : camera;
    }

    // The chase roles each chased controller names its own way: its free-swim top speed and
    // its heading bounds in chase mode. A controller that is never chased has neither.
    virtual float* top_speed() { return nullptr; }
    virtual engine::Vec2* chase_heading_bounds() { return nullptr; }

    // Where finger 0 was last seen (down or not), on the play plane.
    static engine::Vec3 finger_point();
    // True when the touch of `finger` went down on a UI widget or on an object tagged "UI" or
    // "Click": such a touch is for that object, not for steering.
    static bool touch_blocked(int finger);

    void on_start() override;

  protected:
    // One chase burst: the speed cap, what a tap adds, what each decay tick takes, the flag that
    // marks a running burst and the condition that keeps it going.
    struct ChaseBurst {
        float cap = 0;
        float boost = 1;
        float decay = 0.5f;
        bool* tapFlag = nullptr;
        std::function<bool()> keepGoing;
    };

    // What the shared swimming step of the crocodile, the shark and the penguin needs.
    struct SwimStep {
        engine::Vec2 xBounds;
        engine::Vec2 yBounds;
        bool limitArea = true;  // the bounds clamp, before anything else
        float topSpeed = 0;
        engine::Vec2 chaseBounds;
        engine::GameObject* reference = nullptr;
        float factor = 0.05f;
        bool rotateBeforeMove = false;
    };
    // Heads for finger 0 (clamped to the chase bounds in chase mode, else speeding up towards
    // the top speed and turning down near the surface), mirrors upright, moves and turns.
    void creature_swim_step(const SwimStep& step);

    // Entering a swimming value: "dino_swim_acc" at once, the swim loop `delay` s later if the
    // character `still()` swims; and the loop's stop on every change of state.
    void start_swim_sounds(float delay, std::function<bool()> still);
    static void stop_swim_loop();

    // Steering touches after the touch gate; `finger` is the gesture service's number.
    virtual void FingerDown(int finger, engine::Vec2 screen_px) = 0;
    virtual void FingerUp(int finger, engine::Vec2 screen_px) = 0;
    // Whether the finger-down gate applies to this controller (the jellyfish also ignores a
    // touch on itself).
    virtual bool ignores_touch(int finger) const { return touch_blocked(finger); }

    // A chase tap: one more burst, one more counted tap; the third tap hides the hint.
    void chase_tap(ChaseBurst burst);
    // Chase time and the hint, each swimming step in chase mode.
    void chase_hint_step();
    engine::Routine ChaseClick(ChaseBurst burst);

    // Plays `clip` on track 0 unless it is already the current animation.
    static void play_clip(engine::SkeletonAnimation* skeleton, const std::string& clip, bool loop);
    // A random entry of a variant list; an empty list gives an empty name, warned once per list.
    const std::string& pick_variant(const std::vector<std::string>& list, const char* what);
    // A variation: a random clip of `variants` once on track 0, then the looping `base`, queued
    // straight behind it (delay 0) or `delay` s later and only if `still()` holds by then.
    // With `replace` the variant replaces the running clip at once and the base is set again.
    void queue_variant(engine::SkeletonAnimation* skeleton,
                       const std::vector<std::string>& variants, const char* what,
                       const std::string& base, float delay = 0, std::function<bool()> still = {},
                       bool replace = false);
    // After `delay` s, if `still()` holds, a random one of `names`.
    void play_random_if(float delay, std::vector<std::string> names, std::function<bool()> still);
    // Plays a random clip of `names` once; nothing for an empty list.
    void play_random(const std::vector<std::string>& names);
    // After `delay` s a random one of `names`, whatever the state is by then.
    void play_random_later(float delay, std::vector<std::string> names);

    static void start_particles(const std::vector<engine::Ref<engine::ParticleSystem>>& systems);
    static void stop_particles(const std::vector<engine::Ref<engine::ParticleSystem>>& systems);

  private:
    std::set<std::string> warned_empty_;
};

}  // namespace dinosea
