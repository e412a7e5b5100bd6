/*
 * Runs a food piece from bobbing in place to being eaten, along with the hint shown when no finger
 * has touched the game for a while. on_create records the resting place and the bob that on_enable
 * restarts, so it has to run first. A touch on a "Mouse" collider starts Lucency, which raises the
 * count in MgrData, sends the piece to the current mouth, fades it and passes the count to Grow.
 * isDrag means that the piece has been eaten: once set, drags, further touches and the release
 * handling are ignored until the next enable.
 */
#include "levels/jellyfish/EvolutionFeed.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/GestureService.h"
#include "engine/physics/Collider.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/ScaleTween.h"
#include "framework/app/App.h"
#include "framework/behaviours/FingerGuideSlide.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "levels/common/LevelMath.h"
#include "levels/jellyfish/VolcanoSmoke.h"

namespace dinosea {

namespace {
constexpr float kHintAfter = 5;
// Slightly shorter than kHintAfter on purpose: after a lift, FingerDownClear runs at 4.95 s and
// FingerHintShow at 5 s. The other way round, the hint would still find isFingerDown set and stay
// hidden.
constexpr float kHintFree = 4.95f;
constexpr float kPressScale = 1.1f;
constexpr float kPressTime = 0.1f;
constexpr float kFlyToMouth = 1;
constexpr int kFadeSteps = 10;
// The fade step that repeats the eating sound. Three waits of 0.1 s come before step 4, so it is
// heard about 0.3 s after the first.
constexpr int kSecondBite = 4;

void Zone(engine::GameObject& go, bool on) {
    for (auto* c : go.get_components<engine::Collider>()) c->set_enabled(on);
}
}  // namespace

void EvolutionFeed::on_create() {
    DragObject::on_create();
    initPos = transform().local_position().xy();
    foodSkelet = engine::Ref<engine::SkeletonAnimation>(
        game_object().get_component_in_children<engine::SkeletonAnimation>());
    // The bob authored on the piece ends this far from where the piece lies, so a piece moves
    // with its bob by editing its place alone.
    if (auto* bob = game_object().get_component<engine::PositionTween>()) {
        // The authored end is an offset and toPos is a place: a piece at (2, 1) with an end of (0,
        // 0.3) gets (2, 1.3).
        toPos = initPos + bob->to.xy();
        toTime = bob->duration;
    }
}

void EvolutionFeed::Bobbing(bool on) {
    if (auto* bob = game_object().get_component<engine::PositionTween>()) bob->set_enabled(on);
}

// Undoes what a bite left behind: colliders off, half size, faded colour and isDrag set. The count
// in MgrData is not touched here, so enabling a piece again does not take back its bite.
void EvolutionFeed::on_enable() {
    DragObject::on_enable();
    Zone(game_object(), true);
    transform().set_local_scale({1, 1, 0});
    transform().set_local_position({initPos.x, initPos.y, 0});
    auto& bob = engine::PositionTween::begin(game_object(), toTime, {toPos.x, toPos.y, 0});
    bob.style = engine::TweenStyle::PingPong;
    isDrag = false;
    isFingerDown = false;
    invoke("FingerHintShow", kHintAfter);
    // Drags stay between 10% and 90% of the screen. Each limit pair holds the low bound in x and
    // the high bound in y, and is worked out at enable time only.
    engine::Vec3 low = level_math::ScreenFractionToWorld(0.1f, 0.1f);
    engine::Vec3 high = level_math::ScreenFractionToWorld(0.9f, 0.9f);
    climpX = {low.x, high.x};
    climpY = {low.y, high.y};
    if (auto* s = foodSkelet.get()) s->color = {1, 1, 1, 1};
}

void EvolutionFeed::on_disable() {
    if (auto* hint = fingerHint.get()) hint->set_active(false);
    // Both timers are dropped, so neither the hint nor the clearing of isFingerDown can come from
    // a piece that has been disabled.
    cancel_invoke("FingerHintShow");
    cancel_invoke("FingerDownClear");
}

void EvolutionFeed::on_start() {
    auto& gestures = engine::Engine::current().service<engine::GestureService>();
    // True only for a finger over an object on kTouchLayer; a finger over nothing does not count.
    auto on_game = [&gestures](int finger) {
        engine::GameObject* under = gestures.object_under(finger);
        return under && under->layer() == kTouchLayer;
    };
    gestures.on_finger_down(*this, [this, on_game](int finger, engine::Vec2) {
        if (!on_game(finger)) return;
        if (auto* hint = fingerHint.get()) {
            hint->set_active(false);
            // Set only when there is a hint to hold back. Without one, the lift handler below
            // returns at once and starts no timers.
            isFingerDown = true;
        }
        cancel_invoke("FingerHintShow");
        // A press again before the finger's last lift has freed the hint keeps it held back.
        cancel_invoke("FingerDownClear");
    });
    // The lift is not checked for what lies under it, since a finger may have slid off the game by
    // then. isFingerDown stays set for kHintFree seconds after the lift.
    gestures.on_finger_up(*this, [this](int, engine::Vec2) {
        if (!isFingerDown) return;
        invoke("FingerDownClear", kHintFree);
        invoke("FingerHintShow", kHintAfter);
    });
}

void EvolutionFeed::FingerDownClear() {
    isFingerDown = false;
}

void EvolutionFeed::FingerHintShow() {
    // The hint is for a child who has not fed anything yet: one piece eaten, by whichever piece,
    // ends it for good while the count stays above zero.
    if (App::MgrData().num != 0 || !isFingerHint || isFingerDown) return;
    engine::GameObject* hint = fingerHint.get();
    if (!hint) return;
    hint->set_active(true);
    if (auto* slide = hint->get_component<FingerGuideSlide>()) slide->FingerGuideShow();
}

void EvolutionFeed::OnPress(bool pressed) {
    DragObject::OnPress(pressed);
    if (pressed) {
        App::MgrAudio().Play("2_game_click", false, 1, 1);
        engine::ScaleTween::begin(game_object(), kPressTime,
                                  {kPressScale, kPressScale, kPressScale});
        // A running bob would keep writing the position and pull the piece away from the finger.
        Bobbing(false);
        return;
    }
    // An eaten piece is already shrinking and flying to the mouth; restoring its scale and bob on
    // release would fight those tweens.
    if (isDrag) return;
    engine::ScaleTween::begin(game_object(), kPressTime, {1, 1, 1});
    Bobbing(true);
}

void EvolutionFeed::OnDrag(engine::Vec2 delta) {
    if (isDrag) return;
    DragObject::OnDrag(delta);
    // The clamp follows the base's handling, so it corrects whatever place that left, and it puts
    // the piece back on z 0.
    engine::Vec3 p = transform().position();
    transform().set_position(
        {engine::clamp(p.x, climpX.x, climpX.y), engine::clamp(p.y, climpY.x, climpY.y), 0});
}

void EvolutionFeed::on_trigger_enter(engine::Collider& other) {
    // Testing isDrag keeps a second contact from counting the same piece twice.
    if (isDrag || !other.game_object().compare_tag("Mouse")) return;
    start_routine(Lucency());
}

// The creature grows with the count eaten, whichever pieces they were.
void EvolutionFeed::Grow(int eaten) {
    auto* s = acalephSkelet.get();
    if (!s) return;
    auto& audio = App::MgrAudio();
    // Counts without a case (1, 4, 5 and 7) keep the animation that is already playing.
    switch (eaten) {
        case 2:
            s->set_animation(0, "a_qiu_faguang", true);
            break;
        case 3:
            audio.Play("2_game_lvup", false, 1, 1);
            // The change plays once and the idle is queued behind it to loop; setting the idle
            // directly would cut the change short.
            s->set_animation(0, "a_qiu_shuixi", false);
            s->add_animation(0, "b_shuixi_idle", true);
            break;
        case 6:
            audio.Play("2_game_lvup2", false, 1, 1);
            s->set_animation(0, "b_shuixi_shuimu", false);
            s->add_animation(0, "c_shuimu_idle", true);
            break;
        case 8:
            s->set_animation(0, "c_shuimu_idle_weixiao", true);
            break;
        case 9:
            s->set_animation(0, "c_shuimu_kaixin", true);
            break;
        default:
            break;
    }
}

engine::Routine EvolutionFeed::Lucency() {
    App::MgrAudio().Play("2_game_eat", false, 1, 1);
    // The flag and the colliders are settled before the first wait, so the piece cannot be dragged
    // or bitten again during the second it takes to vanish.
    isDrag = true;
    Zone(game_object(), false);
    int eaten = ++App::MgrData().num;
    // Counts 1 and 2 use mouth 0, counts 3 to 6 mouth 1, and from 7 on mouth 2.
    moveIndex = eaten >= 7 ? 2 : eaten >= 3 ? 1 : 0;
    if (eaten == 1)
        if (auto* hint = fingerHint.get()) hint->set_active(false);
    Grow(eaten);
    // With no entry or an empty one for this stage, the piece shrinks and fades where it is, and
    // the count still stands.
    if (static_cast<std::size_t>(moveIndex) < eatPar.size())
        if (auto* mouth = eatPar[static_cast<std::size_t>(moveIndex)].get()) {
            engine::PositionTween::begin(game_object(), kFlyToMouth, mouth->transform().position(),
                                         true);
            mouth->play();
        }
    engine::ScaleTween::begin(game_object(), kFlyToMouth, {0.5f, 0.5f, 0.5f});
    // Ten steps of 0.1 s match kFlyToMouth, so the piece is gone as it arrives. Step 1 gives alpha
    // 0.9, step 5 gives 0.5 and step 10 gives 0; max keeps rounding from going below zero.
    for (int step = 1; step <= kFadeSteps; ++step) {
        if (step == kSecondBite) App::MgrAudio().Play("2_game_eat", false, 1, 1);
        if (auto* s = foodSkelet.get())
            s->color = {1, 1, 1, std::max(0.0f, 1 - 0.1f * static_cast<float>(step))};
        co_await engine::wait_seconds(0.1f);
    }
    if (App::MgrData().num != kPieces) co_return;
    if (auto* vent = volExist.get()) {
        // isEnd is set before QuitMult starts, and the routine is started on the vent, not on this
        // piece.
        vent->isEnd = true;
        vent->start_routine(vent->QuitMult());
    }
    App::MgrAudio().Play("1_spot_done", false, 1, 1);
}

ENGINE_COMPONENT(EvolutionFeed) {
    using T = EvolutionFeed;
    t.base<DragObject>();
    t.field("eatPar", &T::eatPar);
    t.field("fingerHint", &T::fingerHint);
    t.field("isFingerHint", &T::isFingerHint);
    t.field("acalephSkelet", &T::acalephSkelet);
    t.field("volExist", &T::volExist);
    t.field("foodSkelet", &T::foodSkelet);
    t.field("climpX", &T::climpX);
    t.field("climpY", &T::climpY);
    t.field("initPos", &T::initPos);
    t.field("toPos", &T::toPos);
    t.field("toTime", &T::toTime);
    t.field("isDrag", &T::isDrag);
    t.field("moveIndex", &T::moveIndex);
    t.field("isFingerDown", &T::isFingerDown);
    // invoke and cancel_invoke name these two methods by the same strings, so a rename has to be
    // made in both places.
    t.method("FingerHintShow", &T::FingerHintShow);
    t.method("FingerDownClear", &T::FingerDownClear);
}

}  // namespace dinosea
