/*
 * A jellyfish's touch starts Glasp, which takes its control away, draws it in with two moves and
 * ends by setting isClick. A tap then runs LetGo, which returns the control and, a moment later,
 * clears isTriggle. The two flags keep the cycle in order: isTriggle bars a second grab until the
 * release is over, and isClick lets a tap count only when the grab is complete.
 */
#include "levels/jellyfish/AnemoneFish.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"
#include "levels/jellyfish/Jellyfish.h"

namespace dinosea {

namespace {
constexpr float kReach = 0.8f;
constexpr float kPullIn = 0.6f;

void MoveTo(engine::GameObject& body, engine::GameObject* to, float seconds) {
    if (!to) return;
    engine::PositionTween::begin(body, seconds, to->transform().position(), true).method =
        engine::TweenMethod::EaseIn;
}
}  // namespace

void AnemoneFish::on_start() {
    if (engine::GameObject* first = game_object().child(0))
        anemSkelet = engine::Ref<engine::SkeletonAnimation>(
            first->get_component<engine::SkeletonAnimation>());
    engine::TapListener::get(game_object()).on_click.add(this, [this](engine::GameObject&) {
        if (isClick) LetGo();
    });
}

void AnemoneFish::on_trigger_enter(engine::Collider& other) {
    AcalephSwimming* jelly = jellyfish::Of(other);
    if (!jelly) return;
    // Stored before the routine starts, because Glasp takes the jellyfish from this field.
    aclephState = engine::Ref<AcalephSwimming>(jelly);
    if (!isTriggle) start_routine(Glasp());
}

engine::Routine AnemoneFish::Glasp() {
    AcalephSwimming* jelly = aclephState.get();
    if (!jelly) co_return;
    // Set before the first wait, so another touch during the grab starts no second routine.
    isTriggle = true;
    jelly->_AcaleAnim(jellyfish::Anim::swimming);
    jellyfish::WriteCtr(*jelly, jellyfish::Ctr::systemCtr);
    App::MgrAudio().Play("2_hand_catch", false, 1, 1);
    // With the anemone at x 2 and the jellyfish at x 5 this is true, which picks glaspRight and
    // "zhuazhu_you".
    bool from_right = transform().position().x < jelly->transform().position().x;
    MoveTo(jelly->game_object(), (from_right ? glaspRight : glaspLeft).get(), kReach);
    if (auto* s = anemSkelet.get())
        s->set_animation(0, from_right ? "zhuazhu_you" : "zhuazhu_zuo", false);
    jelly->_AcaleAnim(jellyfish::Anim::swimNoMove);
    // Longer than the 0.8 s reach, so the first move is over before the pull to enterPos begins.
    co_await engine::wait_seconds(1);

    // The jellyfish may be destroyed during a wait, so the pointer is read again from the Ref
    // before it is used.
    if (!(jelly = aclephState.get())) co_return;
    MoveTo(jelly->game_object(), enterPos.get(), kPullIn);
    jelly->_AcaleAnim(jellyfish::Anim::grasp1);
    co_await engine::wait_seconds(0.667f);

    if (auto* s = anemSkelet.get()) s->set_animation(0, "zhuazhu_chixu", true);
    co_await engine::wait_seconds(0.533f);

    if (!(jelly = aclephState.get())) co_return;
    jelly->_AcaleAnim(jellyfish::Anim::grasp2);
    // Reached 2.2 s after the touch (1 + 0.667 + 0.533); until then taps do nothing.
    isClick = true;
    jelly->isSeaAnemone = true;
}

void AnemoneFish::LetGo() {
    App::MgrAudio().Play("common_button", false, 1, 1);
    App::MgrTool().YieldMethod(
        0.2f, [] { App::MgrAudio().Play("2_hand_leave", false, 1, 1); }, this);
    // Cleared at once, so a second tap cannot run the release twice.
    isClick = false;
    App::MgrTool().TweenShake(&game_object(), 0);
    if (auto* s = anemSkelet.get()) s->set_animation(0, "idle", true);
    AcalephSwimming* jelly = aclephState.get();
    if (!jelly) return;
    jelly->isSeaAnemone = false;
    jelly->game_object().set_parent(nullptr);
    jellyfish::WriteCtr(*jelly, jellyfish::Ctr::playerCtr);
    jelly->_AcaleAnim(jellyfish::Anim::grasp3);
    // isTriggle stays set for these 0.33 s, so a jellyfish still touching the anemone is not
    // grabbed again before it resumes.
    App::MgrTool().YieldMethod(
        0.33f,
        [this] {
            if (AcalephSwimming* j = aclephState.get()) jellyfish::Resume(*j);
            isTriggle = false;
        },
        this);
}

ENGINE_COMPONENT(AnemoneFish) {
    using T = AnemoneFish;
    t.field("anemSkelet", &T::anemSkelet);
    t.field("aclephState", &T::aclephState);
    t.field("glaspLeft", &T::glaspLeft);
    t.field("glaspRight", &T::glaspRight);
    t.field("enterPos", &T::enterPos);
    t.field("isClick", &T::isClick);
    t.field("isTriggle", &T::isTriggle);
}

}  // namespace dinosea
