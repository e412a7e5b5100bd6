/*
 * Tests the tween components that live on an object and change its scale, position, rotation,
 * alpha or colour. A tween starts either through the static begin(), which takes the current value
 * as its start and reuses the component already there, or by being added or loaded with its own
 * from, to and delay. Fields written right after begin() still count. A finished tween stops but
 * stays on the object, so it can be played back, reset or begun again. The expected numbers come
 * from start plus progress times distance.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/AlphaTween.h"
#include "engine/ui/ColorTween.h"
#include "engine/ui/PositionTween.h"
#include "engine/ui/RotationTween.h"
#include "engine/ui/ScaleTween.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPanel.h"

namespace {

using engine::GameObject;
using engine::ScaleTween;
using engine::TweenStyle;
using engine::Vec3;

class TweenComponentTest : public ::testing::Test {
  protected:
    // Frames of 1/60 s; a tween of 1 s with no delay runs 60 of them.
    void seconds(float s) { h.step(static_cast<int>(s * 60 + 0.5f)); }
    float scale_x() const { return object->transform().local_scale().x; }

    // Declared before object: members are initialised in this order, and the harness has to be up
    // when GameObject::create runs.
    engine::testing::Harness h;
    GameObject* object = GameObject::create("Star");
};

TEST_F(TweenComponentTest, BeginPlaysOnceFromTheCurrentValueAndStaysAfterTheEnd) {
    int finished = 0;
    ScaleTween& tween = ScaleTween::begin(*object, 1, {3, 3, 1});
    tween.on_finished += [&] { ++finished; };
    seconds(0.5f);
    EXPECT_NEAR(scale_x(), 2, 0.01);
    EXPECT_TRUE(tween.is_playing());
    seconds(0.6f);
    EXPECT_FLOAT_EQ(scale_x(), 3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(tween.is_playing());
    EXPECT_EQ(object->get_component<ScaleTween>(), &tween);

    // Begun again, the same component restarts from where the object is now.
    ScaleTween& again = ScaleTween::begin(*object, 1, {1, 1, 1});
    EXPECT_EQ(&again, &tween);
    EXPECT_EQ(object->get_components<ScaleTween>().size(), 1u);
    EXPECT_FLOAT_EQ(again.from.x, 3);
    seconds(1.1f);
    EXPECT_FLOAT_EQ(scale_x(), 1);
    EXPECT_EQ(finished, 1);  // begin dropped the earlier finish handlers
}

TEST_F(TweenComponentTest, ReversePlaysBackFromWhereItStands) {
    ScaleTween& tween = ScaleTween::begin(*object, 1, {3, 3, 1});
    seconds(0.5f);
    tween.play_reverse();
    seconds(0.25f);
    // Half a second forward and a quarter back leave progress at 0.25: 1 + 2 * 0.25 = 1.5. The
    // next 0.3 s cover that last quarter.
    EXPECT_NEAR(scale_x(), 1.5, 0.01);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(scale_x(), 1);
    EXPECT_FALSE(tween.is_playing());
    tween.play_forward();
    seconds(1.05f);
    EXPECT_FLOAT_EQ(scale_x(), 3);
}

TEST_F(TweenComponentTest, LoopAndPingPongTimings) {
    struct Case {
        TweenStyle style;
        // Seconds since begin(). Loop keeps the fraction, 2.75 giving 0.75 and scale 1.75;
        // PingPong runs the second round backwards, so 1.25 gives 1 - 0.25 = 0.75 and also 1.75.
        float at;
        float scale;
    } cases[] = {
        {TweenStyle::Loop, 0.5f, 1.5f},       {TweenStyle::Loop, 1.25f, 1.25f},
        {TweenStyle::Loop, 2.75f, 1.75f},     {TweenStyle::PingPong, 0.5f, 1.5f},
        {TweenStyle::PingPong, 1.25f, 1.75f}, {TweenStyle::PingPong, 1.75f, 1.25f},
        {TweenStyle::PingPong, 2.5f, 1.5f},
    };
    for (const Case& c : cases) {
        // begin() starts from the present scale, so what the previous case left has to be undone
        // first.
        object->transform().set_local_scale({1, 1, 1});
        ScaleTween& tween = ScaleTween::begin(*object, 1, {2, 2, 1});
        tween.style = c.style;
        seconds(c.at);
        EXPECT_NEAR(scale_x(), c.scale, 0.02) << static_cast<int>(c.style) << " at " << c.at;
        EXPECT_TRUE(tween.is_playing());
    }
}

TEST_F(TweenComponentTest, AnAuthoredTweenWaitsItsDelayAndPlaysWhenEnabled) {
    // No begin() here: an enabled component plays by itself.
    auto* tween = object->add_component<ScaleTween>();
    tween->from = {1, 1, 1};
    tween->to = {2, 2, 1};
    tween->delay = 0.5f;
    seconds(0.4f);
    EXPECT_FLOAT_EQ(scale_x(), 1);
    seconds(0.6f);
    // 1 s less the delay of 0.5 leaves half the run.
    EXPECT_NEAR(scale_x(), 1.5, 0.02);

    // Disabled it holds its place, enabled it goes on.
    tween->set_enabled(false);
    seconds(1);
    EXPECT_NEAR(scale_x(), 1.5, 0.02);
    tween->set_enabled(true);
    seconds(0.25f);
    EXPECT_NEAR(scale_x(), 1.75, 0.02);

    // Reset goes back to the start and waits the delay again.
    tween->reset_to_beginning();
    EXPECT_FLOAT_EQ(scale_x(), 1);
    seconds(0.4f);
    EXPECT_FLOAT_EQ(scale_x(), 1);
}

TEST_F(TweenComponentTest, SettingsWrittenRightAfterBeginTakeEffect) {
    ScaleTween& tween = ScaleTween::begin(*object, 1, {2, 2, 1});
    // begin() has returned by now, so the tween must read delay and style while it runs.
    tween.delay = 0.5f;
    tween.style = TweenStyle::PingPong;
    seconds(0.4f);
    EXPECT_FLOAT_EQ(scale_x(), 1) << "still waiting its delay";
    seconds(1.1f);
    // 1.5 s less the delay is one full run: the far end, from which PingPong goes back.
    EXPECT_NEAR(scale_x(), 2, 0.02);
    seconds(0.5f);
    EXPECT_NEAR(scale_x(), 1.5, 0.02) << "turned round at the end";
}

TEST_F(TweenComponentTest, ACopyOfALiveObjectCarriesItsRunningTweens) {
    ScaleTween& tween = ScaleTween::begin(*object, 1, {3, 3, 1});
    tween.style = TweenStyle::PingPong;
    auto* waiting = GameObject::create("Waiting", object);
    auto* late = waiting->add_component<ScaleTween>();
    late->to = {2, 2, 1};
    late->delay = 1;
    seconds(1.25f);  // past the far end, on the way back
    ASSERT_NEAR(scale_x(), 2.5, 0.02);

    // At 1.25 s the original has turned and is at 3 - 2 * 0.25 = 2.5. A copy that restarted would
    // be at 1.5 a quarter of a second later, not at 2.
    GameObject* copy = GameObject::instantiate(*object);
    auto scale_of = [](GameObject* g) { return g->transform().local_scale().x; };
    EXPECT_NEAR(scale_of(copy), 2.5, 0.02);
    seconds(0.25f);
    EXPECT_NEAR(scale_of(copy), scale_x(), 0.02) << "same progress and direction";
    EXPECT_NEAR(scale_of(copy), 2, 0.02);
    GameObject* copied_child = copy->children().at(0);
    // The child was 0.25 s past its delay of 1 s when copied; 0.25 s more make 1.5. Had the copy
    // begun its delay again, it would still be at 1.
    EXPECT_NEAR(scale_of(copied_child), 1.5, 0.02) << "the child's delay ran down in both";
}

TEST_F(TweenComponentTest, ADurationOfZeroOrLessLandsOnTheEndAtOnce) {
    for (float duration : {0.0f, -1.0f}) {
        object->transform().set_local_scale({1, 1, 1});
        ScaleTween& tween = ScaleTween::begin(*object, duration, {4, 4, 1});
        // No frame has been stepped: begin() itself writes the end.
        EXPECT_FLOAT_EQ(scale_x(), 4) << duration;
        EXPECT_FALSE(tween.enabled()) << duration;
    }
}

TEST_F(TweenComponentTest, GameTimeTweensStopAtTimeScaleZeroUnlessTheyIgnoreIt) {
    auto* other = GameObject::create("Dialog");
    ScaleTween::begin(*object, 1, {2, 2, 1});
    ScaleTween::begin(*other, 1, {2, 2, 1}).ignore_time_scale = true;
    engine::Time::set_scale(0);
    seconds(0.5f);
    EXPECT_FLOAT_EQ(scale_x(), 1);
    EXPECT_NEAR(other->transform().local_scale().x, 1.5, 0.02);
}

TEST_F(TweenComponentTest, ATweenWhoseObjectIsDestroyedStopsSilently) {
    auto* listener = GameObject::create("Listener");
    int finished = 0;
    ScaleTween& tween = ScaleTween::begin(*object, 0.5f, {2, 2, 1});
    tween.on_finished.add(listener, [&] { ++finished; });
    seconds(0.2f);
    GameObject::destroy(object);
    seconds(1);
    EXPECT_EQ(finished, 0);

    // A finish handler whose owner has gone is skipped.
    auto* star = GameObject::create("Other star");
    // The object lives on this time and the handler's owner goes, so the tween itself must still
    // reach 2.
    ScaleTween& next = ScaleTween::begin(*star, 0.5f, {2, 2, 1});
    next.on_finished.add(listener, [&] { ++finished; });
    GameObject::destroy(listener);
    seconds(1);
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(star->transform().local_scale().x, 2);
}

TEST_F(TweenComponentTest, PositionAndRotationTweens) {
    auto* parent = GameObject::create("Parent");
    parent->transform().set_position({10, 0, 0});
    object->set_parent(parent, false);
    engine::PositionTween::begin(*object, 1, {0, 4, 0});
    auto* world_mover = GameObject::create("World", parent);
    // With true the tween works in world space: from the parent's x = 10 to 0, so 5 at half time.
    // The tween above is local and ends at world x = 10.
    engine::PositionTween::begin(*world_mover, 1, {0, 4, 0}, true);
    // The angle is not cut to the short way round: half of 540 is 270, and the end reads 540 - 360
    // = 180.
    engine::RotationTween::begin(*object, 1, {0, 0, 540});
    seconds(0.5f);
    EXPECT_NEAR(object->transform().local_position().y, 2, 0.02);
    EXPECT_NEAR(world_mover->transform().position().x, 5, 0.05);
    EXPECT_NEAR(object->transform().local_rotation(), 270, 0.5);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(object->transform().position().x, 10);
    EXPECT_FLOAT_EQ(world_mover->transform().position().x, 0);
    EXPECT_NEAR(object->transform().local_rotation(), 180, 0.01);
}

TEST_F(TweenComponentTest, AlphaAndColourDriveWidgetsPanelsAndRenderers) {
    auto* widget = GameObject::create("Widget")->add_component<engine::Widget>();
    auto* panel = GameObject::create("Panel")->add_component<engine::WidgetPanel>();
    auto* sprite = GameObject::create("Sprite")->add_component<engine::SpriteRenderer>();
    engine::AlphaTween::begin(widget->game_object(), 1, 0);
    engine::AlphaTween::begin(panel->game_object(), 1, 0);
    engine::ColorTween::begin(sprite->game_object(), 1, {1, 0, 0, 0.5f});
    seconds(0.5f);
    EXPECT_NEAR(widget->color.a, 0.5, 0.02);
    EXPECT_NEAR(panel->alpha, 0.5, 0.02);
    EXPECT_NEAR(sprite->color().g, 0.5, 0.02);
    EXPECT_NEAR(sprite->color().a, 0.75, 0.02);

    // Nothing to tint: the tween runs and changes nothing.
    engine::AlphaTween::begin(*object, 0.1f, 0);
    seconds(0.2f);
    EXPECT_FALSE(object->get_component<engine::AlphaTween>()->enabled());
}

TEST_F(TweenComponentTest, EveryMethodStartsAtZeroAndEndsAtOne) {
    using engine::TweenMethod;
    for (TweenMethod m : {TweenMethod::Linear, TweenMethod::EaseIn, TweenMethod::EaseOut,
                          TweenMethod::EaseInOut, TweenMethod::BounceIn, TweenMethod::BounceOut}) {
        EXPECT_NEAR(engine::ease(m, 0), 0, 1e-5) << static_cast<int>(m);
        EXPECT_NEAR(engine::ease(m, 1), 1, 1e-5) << static_cast<int>(m);
        // Unlike Back or Elastic curves, none of these may leave the range 0 to 1, bar rounding.
        for (float t = 0; t <= 1; t += 0.05f) {
            EXPECT_GE(engine::ease(m, t), -1e-5);
            EXPECT_LE(engine::ease(m, t), 1 + 1e-5);
        }
    }
    EXPECT_LT(engine::ease(TweenMethod::EaseIn, 0.5f), 0.5f);
    EXPECT_GT(engine::ease(TweenMethod::EaseOut, 0.5f), 0.5f);
    EXPECT_NEAR(engine::ease(TweenMethod::EaseInOut, 0.5f), 0.5f, 1e-5);
}

TEST_F(TweenComponentTest, AnAuthoredTweenInSceneDataPlaysOnLoad) {
    // In these nested braces a list made up of pairs that start with a string becomes a JSON
    // object; other lists, such as {1, 1, 1}, become arrays.
    nlohmann::json scene = {{"objects",
                             {{{"name", "Pulse"},
                               {"components",
                                {{{"type", "ScaleTween"},
                                  {"fields",
                                   {{"from", {1, 1, 1}},
                                    {"to", {2, 2, 1}},
                                    {"duration", 1},
                                    {"style", "PingPong"},
                                    {"method", "EaseInOut"}}}}}}}}}};
    ASSERT_TRUE(h.load_scene_data("Pulse", scene));
    h.step();
    GameObject* pulse = GameObject::find("Pulse");
    ASSERT_NE(pulse, nullptr);
    seconds(0.5f);
    EXPECT_NEAR(pulse->transform().local_scale().x, 1.5, 0.05);
    seconds(1.0f);
    // 1.5 s in, PingPong is half way back, near 1.5; stopping at the end would leave 2.
    EXPECT_LT(pulse->transform().local_scale().x, 1.6);
}

}  // namespace
