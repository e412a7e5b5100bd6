/*
 * Plays the scene that a single tap on the machine sets off, in two routines joined by an
 * animation event. OranRote takes the hero from the child, walks it to standPos and plays the
 * backpack's animations. The backpack's "chuxian" event then starts Rote, which turns the machine,
 * moves the saw, sends the jellyfish out and loads the next level. Steps are timed by waits that
 * match the tween lengths, so a changed duration needs its wait changed too.
 */
#include "levels/jellyfish/OrganClick.h"

#include <algorithm>

#include "characters/DinLandCtr.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/FingerGuideClick.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {
// The hero covers one unit in half a second on its way to the machine.
constexpr float kWalkPerUnit = 0.5f;
constexpr float kSawShift = 2.9f;
constexpr float kMachineTurn = 270;
constexpr float kWorkTime = 2;
constexpr float kToCentre = 2;
constexpr float kToEnd = 3;
constexpr engine::Vec3 kHandleBack{1.241f, 0.974f, 0};
constexpr float kHandleTurn = 72;
}  // namespace

void OrganClick::on_start() {
    engine::TapListener::get(game_object()).on_click.add(this, [this](engine::GameObject&) {
        // started_ is never cleared, so repeated taps cannot run the scene twice.
        if (started_) return;
        started_ = true;
        start_routine(OranRote());
    });
    if (auto* pack = backpageSkelet.get())
        pack->on_event(*this, [this](const engine::AnimationEvent& e) { OnBackpackEvent(e.name); });
}

void OrganClick::OnBackpackEvent(const std::string& name) {
    if (name == "chuxian") {
        start_routine(Rote());
    } else if (name == "xiaoshi") {
        // Shows the handle that Rote hid. kHandleBack is measured from the handle's parent, which
        // OranRote has set to the machine's own parent.
        if (auto* h = handle.get()) {
            h->set_active(true);
            h->transform().set_rotation(kHandleTurn);
            h->transform().set_local_position(kHandleBack);
        }
    }
}

engine::Routine OrganClick::OranRote() {
    App::MgrAudio().Play("common_click", false, 1, 1);
    if (auto* tip = fingerTip.get()) tip->FingerGuideDestroy();
    if (auto* hero = dinLandState.get()) hero->_DinCtr(DinLandCtr::DinCtr::system);
    if (auto* w = wall.get()) w->set_active(false);
    App::MgrTool().TweenShake(&game_object(), 0);
    for (auto* c : game_object().get_components<engine::Collider>()) c->set_enabled(false);
    co_await engine::wait_seconds(0.4f);

    // As a sibling of the machine, the handle does not turn along when Rote rotates it.
    if (auto* h = handle.get()) h->set_parent(game_object().parent());
    DinLandCtr* hero = dinLandState.get();
    if (!hero) co_return;
    hero->isIdleOther = true;
    hero->_DinAnim(DinLandCtr::DinAnimType::walkNoDis);
    hero->_DinDir(DinLandCtr::DinDir::right);
    engine::Vec3 stand{standPos.x, standPos.y, 0};
    // Time grows with distance: from 4 units away the walk takes 2 s, the gear sound comes at 1.9
    // s and the hero stands still at 2 s.
    float walk = engine::Vec2::distance(hero->transform().position().xy(), standPos) * kWalkPerUnit;
    engine::Tweens::move(&hero->game_object(), stand, walk);
    // Closer than 0.2 units the walk is shorter than 0.1 s, and max keeps the wait from going
    // negative.
    co_await engine::wait_seconds(std::max(0.0f, walk - 0.1f));

    App::MgrAudio().Play("2_anm_magicgear", false, 1, 1);
    co_await engine::wait_seconds(0.1f);

    // Fetched again because the hero may have gone during the waits; the same goes for the other
    // references after each wait.
    if ((hero = dinLandState.get())) hero->_DinAnim(DinLandCtr::DinAnimType::idle);
    if (auto* pack = backpageSkelet.get()) pack->set_animation(0, "shengchu", false);
    co_await engine::wait_seconds(2.1f);
    if (auto* pack = backpageSkelet.get()) pack->set_animation(0, "bodong", false);
    co_await engine::wait_seconds(0.3f);
    if (auto* p = par.get()) p->play();
}

engine::Routine OrganClick::Rote() {
    if (auto* h = handle.get()) h->set_active(false);
    if (auto* s = saw.get())
        engine::Tweens::move(s, s->transform().position() + engine::Vec3{kSawShift, 0, 0},
                             kWorkTime);
    engine::Tweens::rotate_by(&game_object(), kMachineTurn, kWorkTime);
    // The saw and the machine move together for kWorkTime, and the jellyfish sets off only when
    // both are done.
    co_await engine::wait_seconds(kWorkTime);

    auto* jelly = acaleSkelet.get();
    // Without the jellyfish the routine ends here, before the level load.
    if (!jelly) co_return;
    jelly->set_animation(0, "youyong", true);
    engine::Tweens::move_local(&jelly->game_object(), {centerPos.x, centerPos.y, 0}, kToCentre);
    co_await engine::wait_seconds(kToCentre);

    if ((jelly = acaleSkelet.get()))
        engine::Tweens::move_local(&jelly->game_object(), {endPos.x, endPos.y, 0}, kToEnd);
    // Asked for as the last swim begins, not after it, so the jellyfish is still on its way to
    // endPos when loading starts.
    App::MgrLevel().Load("s_2exp", 1, LoadType::LoadingCacheStreamFadeAsync);
}

ENGINE_COMPONENT(OrganClick) {
    using T = OrganClick;
    t.field("dinLandState", &T::dinLandState);
    t.field("backpageSkelet", &T::backpageSkelet);
    t.field("handle", &T::handle);
    t.field("saw", &T::saw);
    t.field("acaleSkelet", &T::acaleSkelet);
    t.field("centerPos", &T::centerPos);
    t.field("endPos", &T::endPos);
    t.field("wall", &T::wall);
    t.field("fingerTip", &T::fingerTip);
    t.field("par", &T::par);
    t.field("standPos", &T::standPos);
}

}  // namespace dinosea
