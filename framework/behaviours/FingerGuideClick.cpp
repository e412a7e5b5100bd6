/*
 * Takes a tap hint from a hidden start to its fade-out. on_start shrinks the object to nothing and
 * schedules the show; the show grows it back and starts a coroutine, which plays the tweens
 * authored on the parts once the growth is over. m_Shown is set by the show and read by on_start,
 * so a show that came first is not hidden again.
 */
#include "framework/behaviours/FingerGuideClick.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/ScaleTween.h"
#include "framework/behaviours/FingerGuideDestroy.h"

namespace dinosea {

namespace {

constexpr float kShowDelay = 1;
constexpr float kGrowIn = 0.5f;

void play_authored(engine::GameObject* part, bool with_alpha) {
    if (!part) return;
    if (auto* scale = part->get_component<engine::ScaleTween>()) scale->play_forward();
    if (!with_alpha) return;
    if (auto* alpha = part->get_component<engine::AlphaTween>()) alpha->play_forward();
}

}  // namespace

// A script that shows the hint as it activates it has shown it already; the scheduled show
// would only start it over.
void FingerGuideClick::on_start() {
    if (m_Shown) return;
    transform().set_local_scale({0, 0, 0});
    invoke("FingerGuideShow", kShowDelay);
}

void FingerGuideClick::FingerGuideShow() {
    if (!game_object().active_in_hierarchy()) return;
    // A direct call can come while the scheduled one is still pending, and that one would start
    // the hint over.
    cancel_invoke("FingerGuideShow");
    m_Shown = true;
    engine::ScaleTween::begin(game_object(), kGrowIn, {1, 1, 1}).method =
        engine::TweenMethod::EaseInOut;
    stop_routine(m_Parts);
    m_Parts = start_routine(IE_PlayParts());
}

engine::Routine FingerGuideClick::IE_PlayParts() {
    // Waits out the grow-in, so after a scheduled show the parts begin 1 + 0.5 = 1.5 s after
    // on_start.
    co_await engine::wait_seconds(kGrowIn);
    play_authored(finger.get(), false);
    play_authored(fingerPoint.get(), true);
    play_authored(circular1.get(), true);
    play_authored(circular2.get(), true);
}

void FingerGuideClick::FingerGuideDestroy() {
    cancel_invoke();
    dinosea::FingerGuideDestroy(game_object());
}

ENGINE_COMPONENT(FingerGuideClick) {
    t.field("finger", &FingerGuideClick::finger);
    t.field("fingerPoint", &FingerGuideClick::fingerPoint);
    t.field("circular1", &FingerGuideClick::circular1);
    t.field("circular2", &FingerGuideClick::circular2);
    t.method("FingerGuideShow", &FingerGuideClick::FingerGuideShow);
    t.method("FingerGuideDestroy", &FingerGuideClick::FingerGuideDestroy);
}

}  // namespace dinosea
