/*
 * Turns touches into a facing and an animation, and lets the animation decide whether the hero
 * moves. A touch picks the side and starts the run, and lifting the finger asks for idle after a
 * short delay. The animation setter also starts and stops the timed idle variants, so state
 * changes have to go through it. Events from the skeleton give the step sounds and, between the
 * ink zone and the zone that ends it, the footprints.
 */
#include "characters/DinLandCtr.h"

#include "characters/CharacterClips.h"
#include "characters/SwimMath.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "framework/behaviours/Collider2DEvent.h"

namespace dinosea {
namespace {

using Anim = DinLandCtr::DinAnimType;

// A footprint stays for a second, fades for a second and is gone.
constexpr float kPrintStays = 1;
constexpr float kPrintFades = 1;

// Three states share the running clip, but `on_physics_step` moves the hero only in `walk`, so in
// `wall` and `walkNoDis` it runs on the spot.
const char* clip_of(Anim value) {
    switch (value) {
        case Anim::walk:
        case Anim::wall:
        case Anim::walkNoDis:
            return "pao";
        case Anim::idle:
            return "huxi";
        case Anim::happy:
            return "kaixin";
    }
    return "";
}

// Every clip the land hero's states play, for the data check.
const bool kClipsNamed = CharacterClips::Register(
    "DinLandCtr", [] { return CharacterClips::OfStates<Anim>([](Anim a) { return clip_of(a); }); });

}  // namespace

void DinLandCtr::_DinAnim(DinAnimType value) {
    // Setting the current state again does nothing, so a repeated touch neither restarts the clip
    // nor schedules `IdleOther` a second time.
    if (value == _dinAnim) return;
    switch (value) {
        case Anim::walk:
        case Anim::wall:
        case Anim::walkNoDis:
            play_clip(dinSkelet.get(), clip_of(value), true);
            break;
        case Anim::idle:
            play_clip(dinSkelet.get(), clip_of(value), true);
            invoke_repeating("IdleOther", 5, 5);
            break;
        case Anim::happy:
            play_clip(dinSkelet.get(), clip_of(value), false);
            play_random_later(0.45f, {"dino_laugh1", "dino_laugh2", "dino_laugh3"});
            break;
    }
    // `IdleOther` does not check the animation itself, so leaving idle has to cancel it or a
    // variant would be queued over another state.
    if (value != Anim::idle) cancel_invoke("IdleOther");
    _dinAnim = value;
}

// Faces a side by mirroring the x scale. `on_physics_step` multiplies its distance by the same
// scale, so the flip also reverses the direction of movement.
void DinLandCtr::_DinDir(DinDir value) {
    if (value == _dinDir) return;
    transform().set_local_scale({value == DinDir::right ? 1.0f : -1.0f, 1, 0});
    _dinDir = value;
}

void DinLandCtr::on_start() {
    SteeredCharacter::on_start();
    // The facing follows the hero as authored, so a wall that blocks one side reads it right.
    _dinDir = transform().local_scale().x < 0 ? DinDir::left : DinDir::right;
    if (auto* skeleton = dinSkelet.get()) {
        // Both step events make a sound whatever the state, while the second handler leaves prints
        // only in `walk`.
        skeleton->on_event(*this, [this](const engine::AnimationEvent& e) {
            if (e.name == "paobu" || e.name == "paobu1")
                play_random({"dino_step1", "dino_step2", "dino_step3", "dino_step4"});
        });
        skeleton->on_event(*this, [this](const engine::AnimationEvent& e) {
            if (_dinAnim != Anim::walk || !isFootPoint) return;
            if (e.name == "paobu") leave_footprint(footPint, foot1.get());
            if (e.name == "paobu1") leave_footprint(footPint1, foot2.get());
        });
    }
    watch_ink();
}

// Entering `ink` turns the prints on and entering `des` turns them off. Leaving the ink changes
// nothing, so the hero keeps leaving prints until it reaches `des`.
void DinLandCtr::watch_ink() {
    auto watch = [this](engine::GameObject* zone, bool starts) {
        if (!zone) return;
        Collider2DEvent::Get(zone)->Event_TriggerEnter2D.Add(
            this, [this, starts](engine::GameObject*, engine::Collider& other) {
                // Compares the object itself and not a tag, so other objects that enter a zone
                // have no effect.
                if (&other.game_object() == &game_object()) isFootPoint = starts;
            });
    };
    watch(ink.get(), true);
    watch(des.get(), false);
}

// Creates the print at the foot and then detaches it. A missing prefab or anchor means no print.
void DinLandCtr::leave_footprint(const engine::Prefab& print, engine::GameObject* anchor) {
    if (!print || !anchor) return;
    engine::GameObject* mark = print.instantiate(anchor);
    if (!mark) return;
    mark->set_parent(nullptr);  // stays where it was left while the hero runs on
    if (auto* look = mark->get_component<engine::Renderer>()) {
        // The tween callbacks hold a `Ref`, so they can tell when the renderer is gone and then
        // leave it alone.
        engine::Ref<engine::Renderer> held(look);
        engine::Tweens::value([held] { return held ? held->color().a : 0.0f; },
                              [held](float a) {
                                  if (!held) return;
                                  engine::Color c = held->color();
                                  c.a = a;
                                  held->set_color(c);
                              },
                              0, kPrintFades, mark)
            .delay(kPrintStays);
    }
    // The fade waits 1 second and lasts 1 second, so removal after 1 + 1 = 2 seconds falls at its
    // end. A print without a renderer is removed at the same time.
    engine::GameObject::destroy(mark, kPrintStays + kPrintFades);
}

void DinLandCtr::on_physics_step() {
    if (_dinAnim != Anim::walk) return;
    swim::move_forward(transform(),
                       runSpeed * engine::Time::fixed_delta() * transform().local_scale().x);
}

void DinLandCtr::FingerDown(int, engine::Vec2 screen_px) {
    // Recorded even when the player has no control, because `IdleUp` needs to know whether a
    // finger is down.
    isPress = true;
    if (!under_player_control()) return;
    cancel_invoke("IdleUp");
    fingerDownPos = engine::Camera::main_plane_point(screen_px);
    _DinDir(fingerDownPos.x > transform().position().x ? DinDir::right : DinDir::left);
    // Compares with the facing set just above, so the turn must come first. With `wallFacing`
    // left, a touch on the left gives idle and one on the right gives walk.
    bool blocked = isWall && (!wallFacing || *wallFacing == _dinDir);
    _DinAnim(blocked ? Anim::idle : Anim::walk);
}

// The 0.3 second delay lets a quick second touch cancel the stop, so tapping keeps the hero
// running.
void DinLandCtr::FingerUp(int, engine::Vec2) {
    isPress = false;
    if (under_player_control()) invoke("IdleUp", 0.3f);
}

// Checks again because a finger may have come down, or control may have passed on, during the
// delay.
void DinLandCtr::IdleUp() {
    if (under_player_control() && !isPress) _DinAnim(Anim::idle);
}

void DinLandCtr::IdleOther() {
    if (isIdleOther) return;
    queue_variant(dinSkelet.get(), idleOther, "idleOther", clip_of(Anim::idle), 0, {}, true);
}

using DinLandCtr_DinAnimType = DinLandCtr::DinAnimType;
using DinLandCtr_DinDir = DinLandCtr::DinDir;
using DinLandCtr_DinCtr = DinLandCtr::DinCtr;
ENGINE_ENUM(DinLandCtr_DinAnimType, {"walk", Anim::walk}, {"idle", Anim::idle},
            {"wall", Anim::wall}, {"walkNoDis", Anim::walkNoDis}, {"happy", Anim::happy});
ENGINE_ENUM(DinLandCtr_DinDir, {"left", DinLandCtr::DinDir::left},
            {"right", DinLandCtr::DinDir::right});
ENGINE_ENUM(DinLandCtr_DinCtr, {"player", DinLandCtr::DinCtr::player},
            {"system", DinLandCtr::DinCtr::system}, {"cameraCtr", DinLandCtr::DinCtr::cameraCtr});

// `invoke` and `cancel_invoke` name their methods by string, so the two method names here must
// match those calls. `wallFacing` has no entry and is set from code.
ENGINE_COMPONENT(DinLandCtr) {
    using T = DinLandCtr;
    t.field("dinSkelet", &T::dinSkelet);
    t.field("_dinAnim", &T::_dinAnim);
    t.field("_dinDir", &T::_dinDir).set_at_start();
    t.field("_dinCtr", &T::_dinCtr);
    t.field("idleOther", &T::idleOther);
    t.field<bool>("isPress", &T::isPress);
    t.field("runSpeed", &T::runSpeed);
    t.field<engine::Vec3>("fingerDownPos", &T::fingerDownPos);
    t.field("isWall", &T::isWall);
    t.field("isIdleOther", &T::isIdleOther);
    t.field("footPint", &T::footPint);
    t.field("footPint1", &T::footPint1);
    t.field("foot1", &T::foot1);
    t.field("foot2", &T::foot2);
    t.field("ink", &T::ink);
    t.field("des", &T::des);
    t.field("isFootPoint", &T::isFootPoint);
    t.method("IdleUp", &T::IdleUp);
    t.method("IdleOther", &T::IdleOther);
}

}  // namespace dinosea
