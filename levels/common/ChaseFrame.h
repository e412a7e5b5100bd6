#pragma once

#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace dinosea {

class SteeredCharacter;

// How one level's chase differs from the others. A predator class fills these in its
// constructor; docs/level-frames.md lists what each chase sets.
struct ChaseSettings {
    // What the start zone does after the chase has begun.
    enum class StartZone {
        kept_armed,    // stays on; a chase under way is not started again
        repeats,       // stays on; every entry starts the chase again in full
        switched_off,  // its object is deactivated: the chase starts once
    };
    StartZone startZone = StartZone::kept_armed;

    // Where the predator is put: at the screen's left edge, mid-height, `leftEdgeOffset` units
    // further left; or left where it is.
    bool placeAtLeftEdge = true;
    float leftEdgeOffset = 0;
    // The predator's skeleton object is inactive until the chase and is shown at its start.
    bool showPredator = false;

    // The hunted creature's heading clamp in chase mode (min, max degrees).
    engine::Vec2 headingBounds{-60, 60};

    // Music: "bgm2" fades out over 1 s, the boss music fades in over 1 s after `bossDelay`,
    // `arrivalClip` plays once after 1 s and `swimLoop` fades in over 1.5 s (empty: none).
    float bossDelay = 0.5f;
    std::string arrivalClip;
    std::string swimLoop;

    // Strokes: on each skeleton event named `strokeEvent` one of `strokeClips`, louder the
    // closer the predator is. Empty event: no strokes. With `strokesNeedActiveSkeleton` the
    // events are heard only if the skeleton's object is active at scene start.
    std::string strokeEvent;
    std::vector<std::string> strokeClips;
    bool strokesNeedActiveSkeleton = false;

    // Pursuit: the heading is eased towards the creature by `turnFactor` per physics step,
    // before the move or (`turnAfterMove`) after it. With a `paceStep` above 0 the predator's
    // current pace eases towards its speed by that much per step; else it swims at its speed.
    // While lunging the pace eases towards `lungePace` when that is 0 or more.
    float turnFactor = 0.05f;
    bool turnAfterMove = false;
    float paceStep = 0;
    float lungePace = -1;

    // When the creature enters the stop zone: the boss music fades out over `stopBossFade` s
    // (0: not here), the hint is hidden, the creature leaves chase mode, and its heading
    // clamp becomes `stopHeadingBounds` if `narrowsAtStop`.
    float stopBossFade = 0;
    bool stopHidesHint = true;
    bool stopEndsChaseMode = false;
    bool narrowsAtStop = false;
    engine::Vec2 stopHeadingBounds{-10, 10};
};

// The chase every story level has: a start zone wakes the predator just off the left edge,
// the hunted creature goes into chase mode (heading clamp, its top speed swapped for the
// predator's, tap bursts easing back to its own), the level music gives way to the boss music,
// the predator steers at the creature each physics step and lunges when it bites, its strokes
// sound louder the closer it is, and a stop zone ends it. A level's predator derives from this,
// keeps its own states and bite routine, and answers the hooks below.
class ChaseFrame : public engine::Component {
  public:
    // The predator's own scene fields, as the frame uses them. Any may be null.
    struct Wiring {
        engine::Ref<engine::GameObject>* startZone = nullptr;
        engine::Ref<engine::GameObject>* mouth = nullptr;
        engine::Ref<engine::GameObject>* stopZone = nullptr;
        engine::Ref<engine::GameObject>* hint = nullptr;
        engine::Ref<engine::SkeletonAnimation>* skeleton = nullptr;
        float* speed = nullptr;    // the predator's target speed, units/s
        float* pace = nullptr;     // its current speed when it eases (`paceStep`)
        float* heading = nullptr;  // the last heading towards the creature, degrees
    };
    enum class Pursuit { still, steer, lunge };

    // The volume of a stroke heard `dx` units ahead of the predator.
    static float StrokeVolume(float dx);

    void on_start() override;
    void on_physics_step() override;

    bool chase_started() const { return started_; }
    SteeredCharacter* hunted() const { return hunted_.get(); }

  protected:
    ChaseSettings chase;

    virtual Wiring wiring() = 0;
    // What the predator does this physics step, from its own state.
    virtual Pursuit pursuit() const = 0;
    // The creature to hunt, given the body that entered the start zone (null when the level
    // starts the chase itself). By default the controller on that body or a parent.
    virtual SteeredCharacter* TakeHunted(engine::GameObject* body);
    // The creature's top speed during the chase: by default the predator's speed.
    virtual float creature_chase_speed();
    // The object put at the left edge: by default the predator's own.
    virtual engine::GameObject* predator_object() { return &game_object(); }
    // Each level's own steps at the chase start, after the creature's common set-up.
    virtual void OnChaseStart(SteeredCharacter&) {}
    // A "Player" entered (true) or left (false) the mouth zone.
    virtual void OnMouth(bool) {}
    // The stop zone was reached by the predator's mouth (the mouth object itself, or an object
    // tagged "Mouse"), or by the creature after the frame's own stop steps.
    virtual void OnStopByPredator() {}
    virtual void OnStopByCreature() {}
    // Whether a stroke event is heard now: by default while the chase runs.
    virtual bool strokes_heard() const { return started_; }

    // Starts the chase; zone entries call it, and a level whose chase starts otherwise.
    void StartChase(engine::GameObject* body);
    // True while the mouth zone holds the creature.
    bool creature_in_mouth() const { return in_mouth_; }

    // Calls `handler` for every "Player" that enters (or leaves) `zone`.
    void listen_player(engine::GameObject* zone, bool enter,
                       std::function<void(engine::GameObject&)> handler);
    // Plays `clip` on track 0 of `skeleton` unless it is already the current animation.
    static void play_clip(engine::SkeletonAnimation* skeleton, const char* clip, bool loop);

  private:
    void SetUpCreature(SteeredCharacter& creature);
    void StartMusic();
    void OnStopZone(engine::Collider& other);
    void OnStroke();
    float& pace();

    engine::Ref<SteeredCharacter> hunted_;
    bool started_ = false;
    bool in_mouth_ = false;
    float own_pace_ = 0;
};

}  // namespace dinosea
