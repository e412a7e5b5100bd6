/*
 * Runs a cleaning station as a small state machine held in _followType. The turtle's arrival turns
 * enter into follow, slows it and brings the fish in; swimming past existColl undoes this.
 * EnterScene opens the close-up behind a fade, and both the back button and ExistScene leave it
 * through BackPlat, which puts the turtle and the camera back. in_close_up_ and leaving_ guard
 * that exit, so the button works once per visit and only while the close-up is open.
 */
#include "levels/turtle/EnterPlatform.h"

#include <cmath>

#include "characters/SeaTurtleCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/CameraFollowTarget.h"
#include "framework/behaviours/Collider2DEvent.h"
#include "framework/behaviours/FadeScene.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"
#include "levels/common/ClearnFishFollow.h"
#include "levels/common/CloseUpFrame.h"
#include "levels/common/LevelMath.h"
#include "levels/turtle/TurtleControl.h"

namespace dinosea {

namespace {
constexpr float kCloseUpZ = -5;
constexpr float kLevelZ = -10;
// A fixed value and not a doubling of the halved speed, so the turtle swims on at 8 whatever it
// had on arrival.
constexpr float kRestoredSpeed = 8;
}  // namespace

void EnterPlatform::on_start() {
    // Must happen before the first InitFish, which restores the spots from what is saved here.
    cleaner_station::SaveSpots(circlr, saved_spots());
    if (auto* c = cam.get())
        camFollow = engine::Ref<CameraFollowTarget>(c->get_component<CameraFollowTarget>());
    auto* own = Collider2DEvent::Get(&game_object());
    own->Event_TriggerEnter2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
        // Only the enter state reacts, so touching the zone again while the fish follow does not
        // halve the speed a second time.
        if (other.game_object().compare_tag("Player") && _followType == followType::enter)
            OnArrive(other.game_object());
    });
    own->Event_TriggerExit2D.Add(this, [this](engine::GameObject*, engine::Collider& other) {
        if (!other.game_object().compare_tag("Player")) return;
        // Arms the station again once the turtle has left after a close-up. The follow state is
        // left alone here, because existColl ends that one.
        if (_followType == followType::eatFinsh || _followType == followType::backClick)
            _FollowType(followType::enter);
    });
    if (auto* past = existColl.get())
        Collider2DEvent::Get(past)->Event_TriggerEnter2D.Add(
            this, [this](engine::GameObject*, engine::Collider& other) {
                if (other.game_object().compare_tag("Player") && _followType == followType::follow)
                    OnSwimPast();
            });
    if (auto* back = backBtn.get())
        engine::TapListener::get(*back).on_click.add(this,
                                                     [this](engine::GameObject&) { OnBack(); });
}

void EnterPlatform::OnArrive(engine::GameObject& body) {
    // A tagged body that is not the turtle changes nothing, and the station stays ready.
    auto* t = turtle::Of(body);
    if (!t) return;
    _FollowType(followType::follow);
    seaTurtleState = engine::Ref<SeaTurtleCtr>(t);
    t->moveSpeed /= 2;
    // Forces the sign and does not flip it, so repeated calls are harmless: 0.5 becomes -0.5 and
    // stays there until fabs in OnSwimPast or BackPlat makes it 0.5 again.
    if (auto* c = camFollow.get()) c->factorZ = -std::fabs(c->factorZ);
    // True when the turtle comes from the left, for example at x = 12 with the station at x = 20.
    InitFish(t->transform().position().x < transform().position().x);
}

void EnterPlatform::InitFish(bool from_left) {
    cleaner_station::BringFishIn(clearnFish, from_left, transform().local_scale(), fishOderIndex,
                                 0);
    cleaner_station::RestoreSpots(circlr, saved_spots(), clearnShow.get());
}

// Bundles the four fields in one place, so that saving and restoring work on the same set in the
// same order.
cleaner_station::SavedSpots EnterPlatform::saved_spots() {
    return {circleSize, circlePos, toTtwenScale, initColor};
}

void EnterPlatform::OnSwimPast() {
    if (auto* t = seaTurtleState.get()) t->moveSpeed = kRestoredSpeed;
    if (auto* c = camFollow.get()) c->factorZ = std::fabs(c->factorZ);
    _FollowType(followType::enter);
    cleaner_station::SendFishAway(clearnFish);
}

void EnterPlatform::OnBack() {
    // The listener stays attached for the life of the station, so taps outside the close-up or
    // during the way out have to be dropped here.
    if (!in_close_up_ || leaving_) return;
    App::MgrAudio().Play("common_button", false, 1, 1);
    start_routine(BackPlat());
    _FollowType(followType::backClick);
}

// Only blocks the back button, so that the child cannot leave by it once the last spot is gone;
// the leaving itself is done by ExistScene.
void EnterPlatform::LastSpotEaten() {
    leaving_ = true;
    if (auto* back = backBtn.get()) close_up::BackButtonZone(*back, false);
}

engine::Routine EnterPlatform::EnterScene() {
    in_close_up_ = true;
    leaving_ = false;
    FadeScene::FadeOut();
    co_await engine::wait_seconds(0.5f);
    SeaTurtleCtr* t = seaTurtleState.get();
    if (t) {
        turtle::SetState(*t, turtle::State::systemStr);
        if (auto* b = t->turtleRigi.get()) b->set_constraints(engine::Constraints::freeze_all);
        // Has to be read before the turtle is moved to moveTarget, since BackPlat returns it to
        // this position.
        initSeaturtlePos = t->transform().position();
        t->transform().set_rotation(10);
        t->transform().set_position({moveTarget, initSeaturtlePos.z});
        t->transform().set_local_scale({1, 1, 1});
        turtle::SetDir(*t, turtle::Dir::right);
    }
    if (auto* show = clearnShow.get()) show->set_active(true);
    if (t) turtle::SetAnim(*t, turtle::Anim::idle);
    close_up::Entry entry;
    // Without a turtle cameraAt is not filled in, so the camera must not be moved to it.
    entry.moveCamera = t != nullptr;
    if (t) entry.cameraAt = {moveTarget.x, moveTarget.y};
    entry.cameraZ = kCloseUpZ;
    close_up::Open(stage(), t, entry);
    FadeScene::FadeIn();
}

// The lights play for 1 s and the turtle is happy for another 1.3 s, so BackPlat starts 2.3 s
// after the call.
engine::Routine EnterPlatform::ExistScene() {
    leaving_ = true;
    App::MgrAudio().Play("1_spot_done", false, 1, 1);
    if (auto* back = backBtn.get()) close_up::BackButtonZone(*back, false);
    for (auto& par : lightPar)
        if (auto* p = par.get()) p->play();
    co_await engine::wait_seconds(1);
    for (auto& par : lightPar)
        if (auto* p = par.get()) p->stop();
    if (App::MgrAudio().IsPlaying("1_bluefish"))
        App::MgrAudio().DestroyAudio("1_bluefish", 0, false);
    if (auto* t = seaTurtleState.get()) turtle::SetAnim(*t, turtle::Anim::happySwim);
    co_await engine::wait_seconds(1.3f);
    if (auto* t = seaTurtleState.get()) turtle::SetAnim(*t, turtle::Anim::idle);
    start_routine(BackPlat());
}

engine::Routine EnterPlatform::BackPlat() {
    // Repeated here because the back button comes straight to this routine without passing through
    // ExistScene.
    leaving_ = true;
    if (auto* back = backBtn.get()) close_up::BackButtonZone(*back, false);
    FadeScene::FadeOut();
    co_await engine::wait_seconds(0.5f);
    for (auto& ref : clearnFish)
        if (engine::GameObject* fish = ref.get()) {
            // The follower leaves the close-up while its object is still active; switching the
            // object off comes second.
            if (auto* follower = fish->get_component<ClearnFishFollow>()) follower->LeaveCloseUp();
            fish->set_active(false);
        }
    if (auto* show = clearnShow.get()) show->set_active(false);
    SeaTurtleCtr* t = seaTurtleState.get();
    if (t) t->transform().set_position(initSeaturtlePos);
    // OnSwimPast acts only in the follow state, so after a close-up the factor has to be made
    // positive here.
    if (auto* c = camFollow.get()) c->factorZ = std::fabs(c->factorZ);
    close_up::Exit exit;
    exit.moveCamera = t != nullptr;
    exit.cameraAt = {initSeaturtlePos.x, initSeaturtlePos.y};
    exit.cameraZ = kLevelZ;
    close_up::Close(stage(), t, exit);
    if (t) {
        turtle::SetState(*t, turtle::State::systemStr);
        turtle::SetDir(*t, turtle::Dir::right);
        t->initIdleRoteZ = 30;
        // The turtle stays under system control with a frozen body until this callback gives it
        // back its speed and frees its movement, leaving only rotation locked. The cast relies on
        // getting back the turtle passed in.
        close_up::HandBack(*t, 0.6f, this, [](SteeredCharacter& back) {
            auto& turtle = static_cast<SeaTurtleCtr&>(back);
            turtle.moveSpeed = kRestoredSpeed;
            if (auto* b = turtle.turtleRigi.get())
                b->set_constraints(engine::Constraints::freeze_rotation);
        });
    }
    FadeScene::FadeIn();
    // leaving_ stays true until the next EnterScene clears it, so the back button remains dead
    // between visits.
    in_close_up_ = false;
}

close_up::Stage EnterPlatform::stage() {
    // Built anew for each call, so no raw pointer is kept across a wait.
    return {.backButton = backBtn.get(), .uiRoot = uiRoot.get(), .camera = cam.get()};
}

using StationState = EnterPlatform::followType;
ENGINE_ENUM(StationState, {"enter", StationState::enter}, {"follow", StationState::follow},
            {"eatFinsh", StationState::eatFinsh}, {"backClick", StationState::backClick});

// in_close_up_ and leaving_ are not registered: they describe the running visit and not the
// station's setup.
ENGINE_COMPONENT(EnterPlatform) {
    t.field("lightPar", &EnterPlatform::lightPar);
    t.field("clearnFish", &EnterPlatform::clearnFish);
    t.field("cam", &EnterPlatform::cam);
    t.field("camFollow", &EnterPlatform::camFollow);
    t.field("backBtn", &EnterPlatform::backBtn);
    t.field("uiRoot", &EnterPlatform::uiRoot);
    t.field("clearnShow", &EnterPlatform::clearnShow);
    t.field("existColl", &EnterPlatform::existColl);
    t.field("moveTarget", &EnterPlatform::moveTarget);
    t.field("seaTurtleState", &EnterPlatform::seaTurtleState);
    t.field("initSeaturtlePos", &EnterPlatform::initSeaturtlePos);
    t.field("_followType", &EnterPlatform::_followType);
    t.field("fishOderIndex", &EnterPlatform::fishOderIndex);
    t.field("circlr", &EnterPlatform::circlr);
    t.field("circleSize", &EnterPlatform::circleSize);
    t.field("circlePos", &EnterPlatform::circlePos);
    t.field("toTtwenScale", &EnterPlatform::toTtwenScale);
    t.field("initColor", &EnterPlatform::initColor);
}

}  // namespace dinosea
