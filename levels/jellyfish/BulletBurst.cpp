/*
 * Captures the jellyfish on contact, rides along as its child and lets it go when burst. Contact
 * starts EnterButtet, which draws the jellyfish in and then arms two flags: isClick lets taps
 * count, isBoo lets the burst points work. OnTap and the burst points both end in Boo, which makes
 * the jellyfish solid again and returns control after a short delay. Control is taken from the
 * child twice, while the jellyfish is swallowed and while it is freed.
 */
#include "levels/jellyfish/BulletBurst.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"
#include "levels/jellyfish/Jellyfish.h"

namespace dinosea {

namespace {
constexpr float kSwallow = 0.5f;
constexpr float kCarriedSpeed = 5;
constexpr float kTappedSpeed = 6;
constexpr float kFreedSpeed = 8;
constexpr float kTapLock = 1;
constexpr float kFreedAfter = 0.4f;
}  // namespace

void BulletBurst::on_start() {
    bulletSkelet = engine::Ref<engine::SkeletonAnimation>(
        game_object().get_component<engine::SkeletonAnimation>());
    // The first child marks the spot inside the bubble to which the jellyfish is drawn, so the
    // order of the children matters.
    intoPos = engine::Ref<engine::GameObject>(game_object().child(0));
    engine::TapListener::get(game_object()).on_click.add(this, [this](engine::GameObject&) {
        OnTap();
    });
    for (auto& point : {burst, burst1}) {
        if (!point) continue;
        Collider2DEvent::Get(point.get())
            ->Event_TriggerEnter2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
                // Before the swallow is complete and after the burst, isBoo is false and touching
                // a point does nothing.
                if (isBoo && jellyfish::Of(other)) Boo();
            });
    }
}

void BulletBurst::on_contact_begin(const engine::Contact& contact) {
    if (!contact.other_object || !contact.other_object->compare_tag("Player")) return;
    auto* jelly = contact.other_object->get_component_in_parent<AcalephSwimming>();
    if (!jelly) return;
    acalephState = engine::Ref<AcalephSwimming>(jelly);
    start_routine(EnterButtet());
}

// Turning colliders into triggers lets the jellyfish overlap other bodies without being pushed
// away.
void BulletBurst::JellyfishSolid(bool solid) {
    if (AcalephSwimming* jelly = acalephState.get())
        for (auto* c : jelly->game_object().get_components<engine::Collider>())
            c->set_trigger(!solid);
}

engine::Routine BulletBurst::EnterButtet() {
    AcalephSwimming* jelly = acalephState.get();
    if (!jelly) co_return;
    App::MgrAudio().Play("2_green_in", false, 1, 1);
    // Ends the bubble's own movement, so it does not slide away from the jellyfish being drawn in.
    if (auto* drift = game_object().get_component<engine::PositionTween>())
        engine::GameObject::destroy(drift);
    if (auto* s = bulletSkelet.get()) {
        s->set_animation(0, "idle_kunzhu", false);
        s->add_animation(0, "kunzhu", true);
    }
    // Has to come before the move inwards, or the bubble's colliders would block the jellyfish on
    // its way to the middle.
    JellyfishSolid(false);
    jellyfish::WriteCtr(*jelly, jellyfish::Ctr::systemCtr);
    jelly->_AcaleAnim(jellyfish::Anim::stream);
    if (auto* inside = intoPos.get())
        engine::PositionTween::begin(jelly->game_object(), kSwallow, inside->transform().position(),
                                     true);
    // Waits exactly as long as the tween takes, so the bubble is attached once the jellyfish has
    // arrived.
    co_await engine::wait_seconds(kSwallow);

    if (!(jelly = acalephState.get())) co_return;
    App::MgrAudio().Play("2_green_loop", true, 1, 1);
    // From here the bubble is a child of the jellyfish and follows wherever it swims.
    game_object().set_parent(&jelly->game_object());
    jelly->maxSpeed = kCarriedSpeed;
    isClick = true;
    isBoo = true;
    jellyfish::HandBack(*jelly);
}

// Taps within a second of the first count once.
void BulletBurst::OnTap() {
    if (!isClick) return;
    // Locks further taps at once; the first tap unlocks them after 1 s, while the second leaves
    // the lock on because the bubble bursts.
    isClick = false;
    ++clickIndex;
    if (clickIndex == 1) {
        if (auto* s = bulletSkelet.get()) {
            s->set_animation(0, "dianji", false);
            s->add_animation(0, "kunzhu", true);
        }
        // The first tap loosens the hold a little: the top speed goes from 5 to 6, and to 8 once
        // the jellyfish is free.
        if (AcalephSwimming* jelly = acalephState.get()) jelly->maxSpeed = kTappedSpeed;
        App::MgrTool().YieldMethod(
            kTapLock, [this] { isClick = true; }, this);
    } else if (clickIndex == 2) {
        isBoo = false;
        Boo();
    }
}

void BulletBurst::Boo() {
    auto& audio = App::MgrAudio();
    if (audio.IsPlaying("2_green_loop")) audio.DestroyAudio("2_green_loop", 0, false);
    audio.Play("2_green_out", false, 1, 1);
    // Cleared so that swimming through the other burst point during the 0.4 s before the bubble
    // vanishes does not burst it again.
    isBoo = false;
    if (auto* s = bulletSkelet.get()) s->set_animation(0, "baopo", false);
    // The bubble still surrounds the jellyfish here, so its colliders go off before the
    // jellyfish's become solid; otherwise the two would push each other apart.
    for (auto* c : game_object().get_components<engine::Collider>()) c->set_enabled(false);
    JellyfishSolid(true);
    AcalephSwimming* jelly = acalephState.get();
    if (!jelly) return;
    jellyfish::WriteCtr(*jelly, jellyfish::Ctr::systemCtr);
    App::MgrTool().YieldMethod(
        kFreedAfter,
        [this] {
            // The burst skin is gone with the jellyfish free again.
            game_object().set_active(false);
            // Looked up again because the jellyfish may have disappeared during the delay.
            AcalephSwimming* j = acalephState.get();
            if (!j) return;
            jellyfish::HandBack(*j);
            j->maxSpeed = kFreedSpeed;
        },
        this);
}

ENGINE_COMPONENT(BulletBurst) {
    using T = BulletBurst;
    t.field("burst", &T::burst);
    t.field("burst1", &T::burst1);
    t.field("acalephState", &T::acalephState);
    t.field("intoPos", &T::intoPos);
    t.field("bulletSkelet", &T::bulletSkelet);
    t.field("clickIndex", &T::clickIndex);
    t.field("isBoo", &T::isBoo);
    t.field("isClick", &T::isClick);
}

}  // namespace dinosea
