/*
 * Runs the slide hint as an endless coroutine and converts its MyFinger entries to and from JSON.
 * on_start hides the hands and schedules the show, which grows them in, hands the component's
 * depth and duration to the press tweens and starts the loop. Each round of the loop squeezes the
 * fingers, sends the hands off one by one and ends in TipResetting, which puts every part back so
 * that the next round starts from the same pose.
 */
#include "framework/behaviours/FingerGuideSlide.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/ScaleTween.h"
#include "framework/behaviours/FingerGuideDestroy.h"

namespace engine {

// Fills a local value first, so a throw from a nested codec leaves v as it was. A key that is
// absent gives an empty reference, not the one v held before.
void FieldCodec<dinosea::MyFinger>::read(const nlohmann::json& j, dinosea::MyFinger& v,
                                         FieldContext& ctx) {
    if (!j.is_object()) throw FieldError("a finger is an object with hand, depthTween, finger");
    dinosea::MyFinger out;
    if (j.contains("hand")) FieldCodec<Ref<GameObject>>::read(j["hand"], out.hand, ctx);
    if (j.contains("depthTween"))
        FieldCodec<Ref<PositionTween>>::read(j["depthTween"], out.depthTween, ctx);
    if (j.contains("finger")) FieldCodec<Ref<GameObject>>::read(j["finger"], out.finger, ctx);
    if (j.contains("fingerPoint"))
        FieldCodec<Ref<GameObject>>::read(j["fingerPoint"], out.fingerPoint, ctx);
    v = std::move(out);
}

nlohmann::json FieldCodec<dinosea::MyFinger>::write(const dinosea::MyFinger& v, FieldContext& ctx) {
    return {{"hand", FieldCodec<Ref<GameObject>>::write(v.hand, ctx)},
            {"depthTween", FieldCodec<Ref<PositionTween>>::write(v.depthTween, ctx)},
            {"finger", FieldCodec<Ref<GameObject>>::write(v.finger, ctx)},
            {"fingerPoint", FieldCodec<Ref<GameObject>>::write(v.fingerPoint, ctx)}};
}

}  // namespace engine

namespace dinosea {

namespace {

constexpr float kShowDelay = 1;
constexpr float kGrowIn = 0.5f;
constexpr float kSqueeze = 0.2f;
constexpr float kBetweenHands = 0.2f;

void scale_to(engine::GameObject* part, float seconds, float scale) {
    if (part) engine::ScaleTween::begin(*part, seconds, {scale, scale, scale});
}

}  // namespace

void FingerGuideSlide::on_start() {
    if (m_Shown) return;
    for (const MyFinger& f : myFinger) {
        if (f.hand) f.hand->transform().set_local_scale({0, 0, 0});
        if (f.finger && f.finger->parent()) f.finger->parent()->transform().set_local_rotation(0);
    }
    invoke("FingerGuideShow", kShowDelay);
}

void FingerGuideSlide::FingerGuideShow() {
    // Other modes return with m_Shown still false and no loop started.
    if (_SlideMode != SlideMode::Curve) return;
    cancel_invoke("FingerGuideShow");
    m_Shown = true;
    for (const MyFinger& f : myFinger) {
        if (f.hand)
            engine::ScaleTween::begin(*f.hand, kGrowIn, {1, 1, 1}).method =
                engine::TweenMethod::EaseInOut;
        if (f.depthTween) {
            // Replaces the target and time authored on the press tween, so the dip lasts as long
            // as the slide.
            f.depthTween->to = {0, depth, 0};
            f.depthTween->duration = duration;
        }
    }
    stop_routine(m_Slide);
    m_Slide = start_routine(IE_Slide());
}

engine::Routine FingerGuideSlide::IE_Slide() {
    // With two hands and a duration of 1, the fingers squeeze at 0.5 s, the touch marks grow from
    // 0.6 s, and the hands leave at 0.9 s and 1.1 s. The wait after the last hand adds 0.2 s, so
    // the reset comes at 2.3 s, after the second hand has arrived at 2.1 s.
    for (;;) {
        co_await engine::wait_seconds(0.5f);
        for (const MyFinger& f : myFinger) scale_to(f.finger.get(), kSqueeze, 0.85f);
        co_await engine::wait_seconds(0.1f);
        for (const MyFinger& f : myFinger) scale_to(f.fingerPoint.get(), kSqueeze, 1);
        co_await engine::wait_seconds(0.3f);
        for (std::size_t i = 0; i < myFinger.size(); ++i) {
            const MyFinger& f = myFinger[i];
            if (f.hand)
                engine::PositionTween::begin(*f.hand, duration, {length, 0, 0}).method =
                    engine::TweenMethod::EaseInOut;
            if (f.depthTween) f.depthTween->play_forward();
            co_await engine::wait_seconds(kBetweenHands);
        }
        co_await engine::wait_seconds(duration);
        TipResetting();
    }
}

void FingerGuideSlide::TipResetting() {
    for (const MyFinger& f : myFinger) {
        if (f.hand) {
            // The slide tween is switched off before the hand is moved back, so that it cannot
            // write its own position over the reset.
            if (auto* slide = f.hand->get_component<engine::PositionTween>())
                slide->set_enabled(false);
            f.hand->transform().set_local_position({0, 0, 0});
        }
        if (f.depthTween) {
            f.depthTween->reset_to_beginning();
            f.depthTween->sample(0, false);
        }
        // A time of 0 makes these scales land at once, with no visible tween back before the next
        // round.
        scale_to(f.finger.get(), 0, 1);
        scale_to(f.fingerPoint.get(), 0, 0);
    }
}

void FingerGuideSlide::FingerGuideDestroy() {
    // Drops a show that is still pending, which would otherwise grow the hands in during the fade.
    // The call below is qualified because the bare name would find this member, which takes no
    // argument.
    cancel_invoke();
    dinosea::FingerGuideDestroy(game_object());
}

using FingerSlideMode = FingerGuideSlide::SlideMode;
ENGINE_ENUM(FingerSlideMode, {"Curve", FingerSlideMode::Curve}, {"Up", FingerSlideMode::Up},
            {"Down", FingerSlideMode::Down}, {"Left", FingerSlideMode::Left},
            {"Right", FingerSlideMode::Right});

ENGINE_COMPONENT(FingerGuideSlide) {
    t.field("_SlideMode", &FingerGuideSlide::_SlideMode);
    t.field("length", &FingerGuideSlide::length);
    t.field("depth", &FingerGuideSlide::depth);
    t.field("duration", &FingerGuideSlide::duration);
    t.field("myFinger", &FingerGuideSlide::myFinger);
    t.method("FingerGuideShow", &FingerGuideSlide::FingerGuideShow);
    t.method("FingerGuideDestroy", &FingerGuideSlide::FingerGuideDestroy);
}

}  // namespace dinosea
