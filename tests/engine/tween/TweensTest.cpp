/*
 * Exercises the Tweens service on object transforms, sprite colours and plain floats. A test makes
 * a tween through a static call, adjusts it through the returned handle (ease, delay, loops, id),
 * steps the harness and compares the value with a hand-worked one. Tweens take their start value
 * when they begin, not when they are made, and run between the frame hooks and the late hooks;
 * several tests depend on that order. Lambdas write to locals by reference, so those locals must
 * outlive the frames stepped.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr int kFps = 60;

// Rounds to the nearest frame, so a product a hair under a whole number, such as 95.9999, does not
// lose a frame.
int frames(float seconds) {
    return static_cast<int>(std::lround(seconds * kFps));
}

GameObject* object_at(Vec3 position) {
    auto* g = GameObject::create("target");
    g->transform().set_local_position(position);
    return g;
}

}  // namespace

TEST(Tweens, LoopsRestartYoyoAndIncrementalTimings) {
    struct Case {
        LoopType type;
        // At 1.25 s a quarter of round two has run: Restart is at 0.25 again, Yoyo is on its way
        // back at 1 - 0.25 = 0.75, and Incremental adds to round one, 1 + 0.25 = 1.25.
        float at_half, at_one_and_quarter, at_end;
    } cases[] = {{LoopType::Restart, 0.5f, 0.25f, 1.0f},
                 {LoopType::Yoyo, 0.5f, 0.75f, 0.0f},
                 {LoopType::Incremental, 0.5f, 1.25f, 2.0f}};
    for (const Case& c : cases) {
        engine::testing::Harness h;
        auto* g = object_at({0, 0, 0});
        int completed = 0;
        Tweens::move_local(g, {1, 0, 0}, 1.0f).ease(Ease::Linear).loops(2, c.type).on_complete([&] {
            ++completed;
        });
        h.step(frames(0.5f));
        EXPECT_NEAR(g->transform().local_position().x, c.at_half, 1e-3f);
        h.step(frames(0.75f));
        EXPECT_NEAR(g->transform().local_position().x, c.at_one_and_quarter, 1e-3f);
        h.step(frames(1.0f));
        EXPECT_FLOAT_EQ(g->transform().local_position().x, c.at_end) << "ends on the end value";
        EXPECT_EQ(completed, 1);
        EXPECT_FALSE(Tweens::is_tweening(g));
    }
}

TEST(Tweens, EndlessLoopsNeverComplete) {
    engine::testing::Harness h;
    auto* g = object_at({0, 0, 0});
    bool completed = false;
    auto handle = Tweens::scale_to(g, {2, 2, 1}, 0.25f).loops(-1, LoopType::Yoyo).on_complete([&] {
        completed = true;
    });
    h.run_for(10.0f);
    EXPECT_TRUE(handle.active());
    EXPECT_FALSE(completed);
}

TEST(Tweens, DelayWaitsAndStartsFromWhereTheObjectIsThen) {
    engine::testing::Harness h;
    auto* g = object_at({0, 0, 0});
    Tweens::move(g, {10, 0, 0}, 1.0f).ease(Ease::Linear).delay(0.5f);
    h.step(frames(0.25f));
    g->transform().set_position({4, 0, 0});  // moved by a script during the delay
    h.step(frames(0.25f));
    EXPECT_FLOAT_EQ(g->transform().position().x, 4.0f);
    h.step(frames(0.5f));
    // The start is read when the delay ends: 1 s in, half of the move has run, 4 + 6 * 0.5 = 7. A
    // start taken at creation would give 5.
    EXPECT_NEAR(g->transform().position().x, 7.0f, 1e-3f);
}

TEST(Tweens, ZeroDurationAppliesTheEndAtOnce) {
    engine::testing::Harness h;
    auto* g = object_at({1, 1, 0});
    int completed = 0;
    // With no duration the endless loop count has no effect: the end is written and the tween
    // completes once, instead of looping for ever within a frame.
    Tweens::move_local(g, {5, 6, 0}, 0.0f).loops(-1).on_complete([&] { ++completed; });
    // A negative duration counts as zero.
    Tweens::rotate_by(g, 90.0f, -1.0f);
    h.step();
    EXPECT_EQ(g->transform().local_position(), Vec3(5, 6, 0));
    EXPECT_FLOAT_EQ(g->transform().local_rotation(), 90.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Engine::current().service<Tweens>().active_count(), 0u);
}

namespace {

// Moves its object in the frame hook and notes where it is in the late hook.
struct ScriptedMover : Component {
    std::function<void()> on_first_frame;
    Vec3 seen_late{};
    void on_frame() override {
        transform().set_local_position({5, 5, 0});
        // The member is emptied before the call, so the callback runs a single time and may set a
        // new one without it being wiped.
        if (on_first_frame) std::exchange(on_first_frame, nullptr)();
    }
    void on_late_frame() override { seen_late = transform().local_position(); }
};

}  // namespace

TEST(Tweens, RunAfterFrameHooksSoTheirWritesWin) {
    engine::testing::Harness h;
    auto* g = object_at({0, 0, 0});
    auto* mover = g->add_component<ScriptedMover>();
    Tweens::move_local(g, {1, 0, 0}, 1.0f).ease(Ease::Linear);
    // It starts from where the script put the object in its first frame, (5, 5), and from then
    // on its write is what the late hooks see, whatever the script sets each frame.
    h.step(frames(0.5f));
    // Half way from (5, 5) to (1, 0): 5 - 4 * 0.5 = 3 and 5 - 5 * 0.5 = 2.5. on_frame has put the
    // object back at (5, 5) in this same frame, so seeing 3 proves that the tween wrote later.
    EXPECT_NEAR(mover->seen_late.x, 3.0f, 1e-3f);
    EXPECT_NEAR(mover->seen_late.y, 2.5f, 1e-3f);
    h.step(frames(0.5f));
    EXPECT_EQ(mover->seen_late, Vec3(1, 0, 0));

    // A tween made in a frame hook runs in that frame, without the frame's time.
    auto* other = object_at({0, 0, 0});
    auto* starter = other->add_component<ScriptedMover>();
    starter->on_first_frame = [other] { Tweens::move_local(other, {3, 0, 0}, 0.0f); };
    h.step();
    EXPECT_EQ(starter->seen_late, Vec3(3, 0, 0));
}

TEST(Tweens, GameTimeTweensHoldAtTimeScaleZeroAndUnscaledOnesRun) {
    engine::testing::Harness h;
    auto* game = object_at({0, 0, 0});
    auto* ui = object_at({0, 0, 0});
    Tweens::move_local(game, {1, 0, 0}, 0.5f);
    Tweens::move_local(ui, {1, 0, 0}, 0.5f).unscaled();
    Time::set_scale(0.0f);
    h.run_for(1.0f);
    EXPECT_FLOAT_EQ(game->transform().local_position().x, 0.0f);
    EXPECT_FLOAT_EQ(ui->transform().local_position().x, 1.0f);
}

TEST(Tweens, DestroyedTargetEndsItsTweensSilently) {
    engine::testing::Harness h;
    auto* g = object_at({0, 0, 0});
    auto* c = g->add_component<ScriptedMover>();
    bool completed = false;
    float written = 0;
    int writes_after = 0;
    Tweens::move(g, {1, 0, 0}, 1.0f).on_complete([&] { completed = true; });
    Tweens::path(g, {{1, 1, 0}, {2, 0, 0}}, 1.0f, {PathType::CatmullRom});
    // Tied to a component of g rather than to g itself; destroying the object must end it as well.
    Tweens::value(
        0.0f, 1.0f, 1.0f, [&](float v) { written = v; }, c);
    h.step(frames(0.3f));
    GameObject::destroy(g);
    h.step();
    float last = written;
    Tweens::value(
        0.0f, 1.0f, 1.0f, [&](float) { ++writes_after; }, nullptr);
    h.step(frames(1.0f));
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(written, last);
    EXPECT_GT(writes_after, 0) << "a tween without a target is unaffected";
    EXPECT_EQ(Engine::current().service<Tweens>().active_count(), 0u);
    EXPECT_EQ(h.count_logged(LogKind::Error), 0u);
}

TEST(Tweens, KillByTargetOrIdLeavesTheRest) {
    engine::testing::Harness h;
    auto* a = object_at({0, 0, 0});
    auto* b = object_at({0, 0, 0});
    float fade = 0;
    Tweens::move_local(a, {1, 0, 0}, 1.0f);
    Tweens::scale_to(a, {2, 2, 1}, 1.0f);
    Tweens::move_local(b, {1, 0, 0}, 1.0f).ease(Ease::Linear);
    Tweens::value(0.0f, 1.0f, 1.0f, [&](float v) { fade = v; }).id("fade");
    h.step(frames(0.25f));
    Vec3 a_at = a->transform().local_position();
    float fade_at = fade;
    // Killing returns how many tweens ended, here the move and the scale of a, and leaves values
    // where they are rather than jumping to the end.
    EXPECT_EQ(Tweens::kill(a), 2);
    EXPECT_EQ(Tweens::kill("fade"), 1);
    EXPECT_EQ(Tweens::kill("no such id"), 0);
    h.step(frames(1.0f));
    EXPECT_EQ(a->transform().local_position(), a_at);
    EXPECT_FLOAT_EQ(fade, fade_at);
    EXPECT_FLOAT_EQ(b->transform().local_position().x, 1.0f);
}

TEST(Tweens, RelativeTweensComposeAndTurnExactly) {
    engine::testing::Harness h;
    auto* g = object_at({1, 1, 0});
    Tweens::move_by(g, {2, 0, 0}, 1.0f);
    // Both tweens drive the same position, so they must add their changes rather than write
    // absolute positions: x ends at 1 + 2, y at 1 + 3. InOutBack leaves the range 0 to 1 on the
    // way, which must cancel out by the end.
    Tweens::move_by(g, {0, 3, 0}, 0.5f).ease(Ease::InOutBack);
    auto* spinner = object_at({0, 0, 0});
    Tweens::rotate_by(spinner, 720.0f, 1.0f).ease(Ease::Linear);
    auto* turner = object_at({0, 0, 0});
    turner->transform().set_local_rotation(350.0f);
    Tweens::rotate_to(turner, 10.0f, 1.0f).ease(Ease::Linear);

    h.step(frames(0.25f));
    EXPECT_NEAR(spinner->transform().local_rotation(), 180.0f, 0.1f);
    h.step(frames(0.25f));
    // Half way is the seam where 359.9 and 0.1 are both right. Adding 180 and wrapping turns them
    // into 179.9 and 180.1, both close to 180.
    EXPECT_NEAR(std::fmod(turner->transform().local_rotation() + 180.0f, 360.0f), 180.0f, 0.1f)
        << "the short way through 0, not back through 180";
    h.step(frames(0.5f));
    EXPECT_NEAR(g->transform().local_position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(g->transform().local_position().y, 4.0f, 1e-4f);
    EXPECT_NEAR(spinner->transform().local_rotation(), 0.0f, 1e-3f);
    EXPECT_NEAR(turner->transform().local_rotation(), 10.0f, 1e-3f);
}

TEST(Tweens, ValueTweenReadsItsStartWhenItBegins) {
    engine::testing::Harness h;
    float speed = 2.0f;
    Tweens::value([&] { return speed; }, [&](float v) { speed = v; }, 10.0f, 1.0f)
        .ease(Ease::Linear)
        .delay(0.5f);
    // Changed before the tween begins, so the getter returns 6 at its start: after half its time
    // the value is 6 + 4 * 0.5 = 8.
    speed = 6.0f;
    h.step(frames(1.0f));
    EXPECT_NEAR(speed, 8.0f, 1e-3f);
    h.step(frames(1.0f));
    EXPECT_FLOAT_EQ(speed, 10.0f);
}

TEST(Tweens, NoObjectGivesAnInertHandle) {
    engine::testing::Harness h;
    // The handle accepts further settings though there is no tween behind it, so a chained call
    // needs no check for null.
    auto handle = Tweens::move(nullptr, {1, 0, 0}, 1.0f).ease(Ease::Linear).delay(1.0f);
    EXPECT_FALSE(handle.active());
    EXPECT_TRUE(h.logged("without an object"));
    h.step();
}

TEST(Tweens, ColourAndAlphaOfARendererAndItsMaterialLoop) {
    engine::testing::Harness h;
    auto* sprite = GameObject::create("Glow")->add_component<SpriteRenderer>();
    sprite->set_color({1, 1, 1, 1});
    Tweens::fade_to(sprite, 0, 1.0f).ease(Ease::Linear).loops(2, LoopType::Yoyo);
    Tweens::color_to(sprite, {0, 0, 1, 0.5f}, 1.0f, ColorSlot::material)
        .ease(Ease::Linear)
        .loops(-1, LoopType::Restart);
    h.step(frames(0.25f));
    EXPECT_NEAR(sprite->color().a, 0.75f, 1e-3f);
    EXPECT_FLOAT_EQ(sprite->color().r, 1) << "a fade leaves the colour";
    EXPECT_NEAR(sprite->material_color().r, 0.75f, 1e-3f);
    // From 1 to 0.5, a quarter done: 1 - 0.5 * 0.25 = 0.875.
    EXPECT_NEAR(sprite->material_color().a, 0.875f, 1e-3f);
    h.step(frames(1.25f));  // 1.5 s: half way back; the material is half way into round two
    EXPECT_NEAR(sprite->color().a, 0.5f, 1e-3f);
    EXPECT_NEAR(sprite->material_color().g, 0.5f, 1e-3f);
    h.step(frames(1.0f));
    EXPECT_FLOAT_EQ(sprite->color().a, 1) << "the yoyo ends where it began";
    EXPECT_TRUE(Tweens::is_tweening(sprite)) << "the endless one goes on";

    // An incremental round cannot push a channel past its range.
    sprite->set_color({0.5f, 0.5f, 0.5f, 0.5f});
    // Round one moves red by +0.5 and green by -0.5; three rounds without a clamp would end at 2
    // and -1.
    Tweens::color_to(sprite, {1, 0, 0.5f, 1}, 0.5f)
        .ease(Ease::Linear)
        .loops(3, LoopType::Incremental);
    h.step(frames(1.6f));
    // The extra parentheses keep the macro from splitting the braced list at its commas.
    EXPECT_EQ(sprite->color(), (Color{1, 0, 0.5f, 1}));

    GameObject::destroy(&sprite->game_object());
    h.step(2);
    EXPECT_EQ(h.engine().service<Tweens>().active_count(), 0u) << "they end with the renderer";
}
