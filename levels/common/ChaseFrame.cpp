/*
 * Runs a predator's pursuit of a steered creature, leaving the level's own behaviour to virtual
 * hooks. Zone triggers registered at start lead to StartChase, the mouth hooks and OnStopZone.
 * StartChase records the creature in hunted_, which steering, strokes and the stop steps then
 * read. Each physics step asks pursuit() what to do and moves the predator accordingly. The
 * subclass's fields are reached through the pointers of wiring(), so writes to pace and heading
 * land in the subclass itself.
 */
#include "levels/common/ChaseFrame.h"

#include "characters/SteeredCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/LevelMath.h"

namespace dinosea {

namespace {
engine::GameObject* Get(engine::Ref<engine::GameObject>* ref) {
    return ref ? ref->get() : nullptr;
}
}  // namespace

// The distance is signed: 3 gives 1, 7 gives 0.6 and 12 gives 0.3, while a creature behind the
// predator gives a negative value and full volume.
float ChaseFrame::StrokeVolume(float dx) {
    if (dx < 5) return 1;
    if (dx > 5 && dx < 10) return 0.6f;
    return 0.3f;
}

void ChaseFrame::listen_player(engine::GameObject* zone, bool enter,
                               std::function<void(engine::GameObject&)> handler) {
    // An unwired zone is skipped silently, so a level may leave it out.
    if (!zone) return;
    auto* relay = Collider2DEvent::Get(zone);
    auto wrapped = [handler = std::move(handler)](engine::GameObject*, engine::Collider& other) {
        if (other.game_object().compare_tag("Player")) handler(other.game_object());
    };
    if (enter)
        relay->Event_TriggerEnter2D.Add(this, wrapped);
    else
        relay->Event_TriggerExit2D.Add(this, wrapped);
}

// Because a clip already playing is left alone, this can be called repeatedly without restarting
// it.
void ChaseFrame::play_clip(engine::SkeletonAnimation* skeleton, const char* clip, bool loop) {
    if (skeleton && clip && skeleton->current_animation(0) != clip)
        skeleton->set_animation(0, clip, loop);
}

// A subclass that overrides this must still call it, or no zone or stroke event is heard.
void ChaseFrame::on_start() {
    Wiring w = wiring();
    listen_player(Get(w.startZone), true, [this](engine::GameObject& body) { StartChase(&body); });
    listen_player(Get(w.mouth), true, [this](engine::GameObject&) {
        in_mouth_ = true;
        OnMouth(true);
    });
    listen_player(Get(w.mouth), false, [this](engine::GameObject&) {
        in_mouth_ = false;
        OnMouth(false);
    });
    // This does not go through listen_player, whose "Player" filter would drop the predator's
    // mouth.
    if (engine::GameObject* stop = Get(w.stopZone))
        Collider2DEvent::Get(stop)->Event_TriggerEnter2D.Add(
            this, [this](engine::GameObject*, engine::Collider& other) { OnStopZone(other); });
    engine::SkeletonAnimation* skeleton = w.skeleton ? w.skeleton->get() : nullptr;
    if (skeleton && !chase.strokeEvent.empty() &&
        (!chase.strokesNeedActiveSkeleton || skeleton->game_object().active_in_hierarchy()))
        skeleton->on_event(*this, [this](const engine::AnimationEvent& e) {
            if (e.name == chase.strokeEvent) OnStroke();
        });
}

SteeredCharacter* ChaseFrame::TakeHunted(engine::GameObject* body) {
    return body ? body->get_component_in_parent<SteeredCharacter>() : nullptr;
}

// With no speed wired this gives 0, which SetUpCreature then stores as the creature's top speed.
float ChaseFrame::creature_chase_speed() {
    float* speed = wiring().speed;
    return speed ? *speed : 0;
}

void ChaseFrame::StartChase(engine::GameObject* body) {
    if (started_ && chase.startZone == ChaseSettings::StartZone::kept_armed) return;
    // A body without a creature ends the attempt before anything changes, so the zone stays on and
    // a later entry can still start the chase.
    SteeredCharacter* creature = TakeHunted(body);
    if (!creature) return;
    Wiring w = wiring();
    if (chase.startZone == ChaseSettings::StartZone::switched_off)
        if (engine::GameObject* zone = Get(w.startZone)) zone->set_active(false);
    hunted_ = engine::Ref<SteeredCharacter>(creature);
    if (engine::GameObject* predator = predator_object(); predator && chase.placeAtLeftEdge) {
        // The edge is worked out when the chase starts: with the left edge at x -8 and an offset
        // of 3, the predator is put at x -11.
        engine::Vec3 left = level_math::ScreenFractionToWorld(0, 0.5f);
        predator->transform().set_position({left.x - chase.leftEdgeOffset, left.y, 0});
    }
    if (chase.showPredator && w.skeleton && w.skeleton->get())
        w.skeleton->get()->game_object().set_active(true);
    SetUpCreature(*creature);
    // Set before the hook, so OnChaseStart already sees chase_started() as true.
    started_ = true;
    OnChaseStart(*creature);
    StartMusic();
}

void ChaseFrame::SetUpCreature(SteeredCharacter& creature) {
    creature.isChase = true;
    creature.set_control(SteeredCharacter::Control::system);
    if (engine::Vec2* bounds = creature.chase_heading_bounds()) *bounds = chase.headingBounds;
    // The old top speed must be copied before it is overwritten: with a top of 4 and a predator
    // speed of 6, tempSpeed and chaseMinSpeed become 4 and the top becomes 6.
    if (float* top = creature.top_speed()) {
        // The creature keeps swimming at its own top speed, and its tap bursts ease back to
        // it; the predator's speed becomes the top a burst reaches.
        creature.tempSpeed = *top;
        creature.chaseMinSpeed = *top;
        *top = creature_chase_speed();
    }
}

void ChaseFrame::StartMusic() {
    auto& data = App::MgrData();
    data.AudioFadeInOrOut("bgm2", 1, 0, 1);
    if (!chase.arrivalClip.empty()) data.PlayAdudio(chase.arrivalClip, false, 1, 1);
    App::MgrTool().YieldMethod(
        chase.bossDelay, [] { App::MgrData().AudioFadeInOrOut("bgm_boss", 0, 1, 1); }, this);
    if (!chase.swimLoop.empty()) data.AudioFadeInOrOut(chase.swimLoop, 0, 1, 1.5f);
}

void ChaseFrame::OnStopZone(engine::Collider& other) {
    engine::GameObject& entered = other.game_object();
    engine::GameObject* mouth = Get(wiring().mouth);
    // The mouth is tested first and returns, so the predator's arrival leaves the music, hint and
    // creature settings below untouched.
    if (&entered == mouth || entered.compare_tag("Mouse")) {
        OnStopByPredator();
        return;
    }
    if (!entered.compare_tag("Player")) return;
    if (chase.stopBossFade > 0)
        App::MgrData().AudioFadeInOrOut("bgm_boss", 1, 0, chase.stopBossFade);
    if (chase.stopHidesHint)
        if (engine::GameObject* hint = Get(wiring().hint)) hint->set_active(false);
    if (SteeredCharacter* creature = hunted_.get()) {
        if (chase.stopEndsChaseMode) creature->isChase = false;
        if (chase.narrowsAtStop)
            if (engine::Vec2* bounds = creature->chase_heading_bounds())
                *bounds = chase.stopHeadingBounds;
    }
    // Runs after the common steps, so a level can override their results, and runs even if the
    // hunted creature no longer exists.
    OnStopByCreature();
}

// Returns a reference so that easing is kept from step to step. The separate pace field is used
// only when easing is on; otherwise the speed field itself is the pace. With neither wired,
// own_pace_ starts at 0 and the predator stays put.
float& ChaseFrame::pace() {
    Wiring w = wiring();
    if (chase.paceStep > 0 && w.pace) return *w.pace;
    if (w.speed) return *w.speed;
    return own_pace_;
}

void ChaseFrame::on_physics_step() {
    Pursuit mode = pursuit();
    if (mode == Pursuit::still) return;
    float dt = engine::Time::fixed_delta();
    auto& tr = transform();
    Wiring w = wiring();
    float& now = pace();
    // A lunge keeps the current rotation and moves before easing: with pace 6, lungePace 0 and
    // paceStep 0.5, this step moves at 6 and the next at 5.5. A negative lungePace holds the pace.
    if (mode == Pursuit::lunge) {
        tr.translate_local({now * dt, 0});
        if (chase.paceStep > 0 && chase.lungePace >= 0)
            now = engine::move_towards(now, chase.lungePace, chase.paceStep);
        return;
    }
    // Without a creature the heading stays the predator's own rotation, so it swims straight on.
    float heading = tr.rotation();
    if (SteeredCharacter* creature = hunted_.get())
        heading = MgrData::Anglez(creature->transform().position(), tr.position());
    if (w.heading) *w.heading = heading;
    if (chase.paceStep > 0 && w.speed) now = engine::move_towards(now, *w.speed, chase.paceStep);
    // The heading was measured before the move, so a turn made afterwards still aims from where
    // the step began. Turning first makes this step's move follow the new rotation; turning last
    // makes it follow the old one.
    auto turn = [&] {
        tr.set_rotation(level_math::TurnTowards(tr.rotation(), heading, chase.turnFactor));
    };
    if (!chase.turnAfterMove) turn();
    tr.translate_local({now * dt, 0});
    if (chase.turnAfterMove) turn();
}

void ChaseFrame::OnStroke() {
    if (!strokes_heard() || chase.strokeClips.empty()) return;
    SteeredCharacter* creature = hunted_.get();
    if (!creature) return;
    // Only the x distance counts, so a creature far above or below but close in x still gets loud
    // strokes.
    float dx = creature->transform().position().x - transform().position().x;
    if (auto* s = App::MgrAudio().RandomPlay(chase.strokeClips, false))
        s->set_volume(StrokeVolume(dx));
}

}  // namespace dinosea
