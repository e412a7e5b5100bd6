/*
 * Switches an animated object between an up and a down pose. The pose is not stored but read back
 * from the clip playing on track 0. A trigger or a tap sends it down, and going out of view sends
 * it up again once isEnter has been set. Both moves queue the matching idle loop and replace the
 * repeating blink, so that UpIdle and DownIdle don't run side by side.
 */
#include "levels/turtle/QiuYinAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/TapListener.h"
#include "framework/app/App.h"
#include "framework/behaviours/VisibleEvent.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrTool.h"

namespace dinosea {

namespace {
void PlayShrink() {
    App::MgrAudio().RandomPlay({"1_shrink1", "1_shrink2"}, false);
}
}  // namespace

void QiuYinAnim::on_start() {
    qiuyinSkelet = engine::Ref<engine::SkeletonAnimation>(
        game_object().get_component<engine::SkeletonAnimation>());
    engine::TapListener::get(game_object()).on_click.add(this, [this](engine::GameObject&) {
        OnTap();
    });
    VisibleEvent::Get(&game_object())->Event_BecameInvisible.Add(this, [this] { ComeUp(); });
    auto& random = engine::Random::global();
    // Whole seconds drawn once per object; this rhythm lasts until the first duck or rise, after
    // which blinks use a fixed 4 second start and 3 second period.
    float first = static_cast<float>(random.range_inclusive(2, 4));
    float period = static_cast<float>(random.range_inclusive(3, 5));
    invoke_repeating("UpIdle", first, period);
}

// The turning clips count as neither pose, so a touch or tap while the worm is still rising or
// sinking doesn't start a duck.
bool QiuYinAnim::IsUp() const {
    auto* s = qiuyinSkelet.get();
    if (!s) return false;
    std::string now = s->current_animation(0);
    return now == upIdle || now == upOther;
}

void QiuYinAnim::UpIdle() {
    if (auto* s = qiuyinSkelet.get()) {
        s->set_animation(0, upOther, false);
        // Queued behind the single blink, so the track falls back to the resting loop when the
        // blink ends.
        s->add_animation(0, upIdle, true);
    }
}

void QiuYinAnim::DownIdle() {
    if (auto* s = qiuyinSkelet.get()) {
        s->set_animation(0, downOther, false);
        s->add_animation(0, downIdle, true);
    }
}

void QiuYinAnim::Duck() {
    if (auto* s = qiuyinSkelet.get()) {
        s->set_animation(0, turnDown, false);
        s->add_animation(0, downIdle, true);
    }
    // A leftover UpIdle would put the up blink on track 0 and show the worm outside its hole
    // again. The down blinks then come 4, 7, 10 seconds after the duck.
    cancel_invoke("UpIdle");
    cancel_invoke("DownIdle");
    invoke_repeating("DownIdle", 4, 3);
}

void QiuYinAnim::on_trigger_enter(engine::Collider&) {
    // Set before the pose check, so even a touch that causes no duck allows ComeUp later.
    isEnter = true;
    if (!IsUp()) return;
    App::MgrTool().YieldMethod(0.3f, PlayShrink, this);
    Duck();
}

void QiuYinAnim::OnTap() {
    isEnter = true;
    if (!IsUp()) return;
    App::MgrTool().TweenShake(&game_object(), 0);
    // The duck waits 0.4 seconds for the shake and its sound follows 0.3 later, 0.7 after the tap.
    // A second tap within the wait finds the worm already down and does nothing.
    App::MgrTool().YieldMethod(
        0.4f,
        [this] {
            // A touch in the meantime has ducked it already.
            if (!IsUp()) return;
            App::MgrAudio().Play("common_click", false, 1, 1);
            App::MgrTool().YieldMethod(0.3f, PlayShrink, this);
            Duck();
        },
        this);
}

void QiuYinAnim::ComeUp() {
    // Only a worm in its hole comes up; a worm already up keeps its one blink rhythm.
    if (!isEnter || IsUp()) return;
    if (auto* s = qiuyinSkelet.get()) {
        s->set_animation(0, turnUp, false);
        s->add_animation(0, upIdle, true);
    }
    cancel_invoke("UpIdle");
    cancel_invoke("DownIdle");
    invoke_repeating("UpIdle", 4, 3);
}

ENGINE_COMPONENT(QiuYinAnim) {
    t.field("upIdle", &QiuYinAnim::upIdle);
    t.field("upOther", &QiuYinAnim::upOther);
    t.field("turnUp", &QiuYinAnim::turnUp);
    t.field("downIdle", &QiuYinAnim::downIdle);
    t.field("downOther", &QiuYinAnim::downOther);
    t.field("turnDown", &QiuYinAnim::turnDown);
    t.field("qiuyinSkelet", &QiuYinAnim::qiuyinSkelet);
    t.field("isEnter", &QiuYinAnim::isEnter);
    // These names must match the strings given to invoke_repeating and cancel_invoke.
    t.method("UpIdle", &QiuYinAnim::UpIdle);
    t.method("DownIdle", &QiuYinAnim::DownIdle);
}

}  // namespace dinosea
