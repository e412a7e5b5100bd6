/*
 * Sends injected touches through the UI input and checks which TapListener hears down, up, click
 * and drag. The fixture's buttons append their events to the shared list heard in the order they
 * arrive, so a check can compare the whole list; a test with several rounds clears it in between.
 * A touch belongs to the object it went down on, and a click follows when the lift is on that same
 * object without movement past the threshold.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/GestureService.h"
#include "engine/render/Camera.h"
#include "engine/ui/ModalBlocker.h"
#include "engine/ui/UiInput.h"
#include "engine/ui/WidgetPanel.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::TapListener;
using engine::Vec2;
using ui_test::Heard;

class TapListenerTest : public ui_test::UiFixture {};

TEST_F(TapListenerTest, TapsAnswerWhileTheGameIsPaused) {
    button("Quit", {0, 0});
    // At scale 0 game time stands still, so the touch path must not depend on it.
    engine::Time::set_scale(0);
    tap({10, 10});
    EXPECT_EQ(heard, (Heard{"Quit down", "Quit up", "Quit click"}));
}

TEST_F(TapListenerTest, MovementPastTheThresholdMakesADragNotAClick) {
    // Threshold 12 pixels; one UI unit is 1.25 pixels.
    struct Case {
        // Finger travel in UI units: 9 are 11.25 pixels and still a tap, 10 are 12.5 and already a
        // drag.
        float move_ui;
        bool clicks;
    } cases[] = {{0, true}, {9, true}, {10, (10 * 1.25f) <= 12}, {20, false}, {45, false}};
    for (const Case& c : cases) {
        heard.clear();
        GameObject* b = button("B", {0, 0});
        Vec2 dragged;
        TapListener::get(*b).on_drag += [&](GameObject&, Vec2 d) { dragged += d; };
        input.inject_touch_down(0, screen({0, 0}));
        h.step();
        input.inject_touch_move(0, screen({c.move_ui, 0}));
        h.step();
        input.inject_touch_up(0, screen({c.move_ui, 0}));
        h.step();
        bool clicked = !heard.empty() && heard.back() == "B click";
        EXPECT_EQ(clicked, c.clicks) << "moved " << c.move_ui;
        // A tap reports no drag. Once past the threshold the whole travel counts, not just the
        // part beyond it: 20 units give 25 pixels, not 13.
        EXPECT_FLOAT_EQ(dragged.x, c.clicks ? 0 : c.move_ui * 1.25f) << "moved " << c.move_ui;
        // The next round puts its button at the same place, so this one has to be gone at once.
        GameObject::destroy_now(b);
    }
}

TEST_F(TapListenerTest, ThePressStaysWithItsObjectAndALiftElsewhereDoesNotClick) {
    button("A", {-200, 0});
    button("B", {200, 0});
    // B lies under the lift but saw no press, so it hears nothing, and A gets its up without a
    // click.
    tap({-200, 0}, {200, 0});
    EXPECT_EQ(heard, (Heard{"A down", "A up"}));
}

TEST_F(TapListenerTest, TheTopmostWidgetTakesTheTouch) {
    struct Case {
        const char* name;
        int back_depth, front_depth;
        bool hide_front, disable_front_listener;
        const char* winner;
    } cases[] = {
        {"higher depth wins", 0, 1, false, false, "Front"},
        {"depth beats tree order", 2, 1, false, false, "Back"},
        {"equal depth: drawn later wins", 0, 0, false, false, "Front"},
        {"hidden front lets the touch through", 0, 1, true, false, "Back"},
        {"a disabled listener takes nothing", 0, 1, false, true, "Back"},
    };
    for (const Case& c : cases) {
        heard.clear();
        GameObject* back = button("Back", {0, 0}, c.back_depth);
        GameObject* front = button("Front", {30, 0}, c.front_depth);
        front->set_active(!c.hide_front);
        TapListener::get(*front).set_enabled(!c.disable_front_listener);
        // x = 15 lies between the centres at 0 and 30, where both buttons reach, so the rules
        // alone pick the winner.
        tap({15, 0});
        EXPECT_EQ(heard, (Heard{std::string(c.winner) + " down", std::string(c.winner) + " up",
                                std::string(c.winner) + " click"}))
            << c.name;
        GameObject::destroy_now(back);
        GameObject::destroy_now(front);
    }
}

TEST_F(TapListenerTest, WidgetsWinOverWorldObjectsWhichAreTappableThroughPickers) {
    auto* fish = GameObject::create("Fish");
    fish->transform().set_position({3, 0, 0});
    listen(*fish);
    auto& gestures = h.engine().service<engine::GestureService>();
    // The picker offers the fish for whatever point it is asked, so the button wins the first tap
    // because widgets come first, not because the fish was missed.
    gestures.add_picker([&](Vec2) { return engine::GestureService::Pick{fish, 100}; });
    GameObject::create("Main Camera")->add_component<engine::Camera>();
    button("Button", {0, 0});

    tap({0, 0});
    EXPECT_EQ(heard, (Heard{"Button down", "Button up", "Button click"}));

    heard.clear();
    engine::Vec3 world_point;
    TapListener::get(*fish).on_click += [&](GameObject&) {
        // Read inside the handler, while the touch being dispatched is the current one.
        world_point = h.engine().service<engine::UiInput>().current_touch().world_point;
    };
    tap({300, 0});
    EXPECT_EQ(heard, (Heard{"Fish down", "Fish up", "Fish click"}));
    EXPECT_GT(world_point.x, 0);  // right of the middle of the main camera's view
}

TEST_F(TapListenerTest, EachClickIsHitTestedWhenItIsDispatched) {
    GameObject* first = button("First", {-200, 0});
    GameObject* second = button("Second", {200, 0});
    // The first click closes the second entry; the second finger, lifted in the same frame,
    // must not reach it any more.
    TapListener::get(*first).on_click += [&](GameObject&) { second->set_active(false); };
    input.inject_touch_down(0, screen({-200, 0}));
    input.inject_touch_down(1, screen({200, 0}));
    h.step();
    input.inject_touch_up(0, screen({-200, 0}));
    input.inject_touch_up(1, screen({200, 0}));
    h.step();
    // Second had its down, yet switching it off takes away its up as well as its click.
    EXPECT_EQ(heard, (Heard{"First down", "Second down", "First up", "First click"}));
}

TEST_F(TapListenerTest, HandlersRunInOrderAndOwnedOnesEndWithTheirOwner) {
    // A bare widget instead of button(), whose own handlers would add entries to heard.
    GameObject* b = &widget("B", {0, 0})->game_object();
    auto& l = TapListener::get(*b);
    auto* owner = GameObject::create("Owner");
    l.on_click += [&](GameObject& o) { heard.push_back("first " + o.name()); };
    l.on_click.add(owner, [&](GameObject&) { heard.push_back("owned"); });
    l.on_click += [&](GameObject&) { heard.push_back("third"); };
    GameObject::destroy_now(owner);
    tap({0, 0});
    EXPECT_EQ(heard, (Heard{"first B", "third"}));

    heard.clear();
    l.on_click.clear();
    tap({0, 0});
    EXPECT_TRUE(heard.empty());
}

TEST_F(TapListenerTest, AModalBlockerStopsTouchesReachingWhatLiesBelow) {
    button("Behind", {0, 0});
    auto* dialog = GameObject::create("Dialog", root_object);
    auto* blocker = dialog->add_component<engine::ModalBlocker>();
    // Between the button behind it, at the default depth, and Ok at 11: the blocker takes touches
    // from the first and lets Ok have its own.
    blocker->depth = 10;
    button("Ok", {0, -100}, 11, dialog);

    tap({0, 0});
    EXPECT_TRUE(heard.empty());
    tap({0, -100});
    EXPECT_EQ(heard, (Heard{"Ok down", "Ok up", "Ok click"}));

    heard.clear();
    dialog->set_active(false);
    tap({0, 0});
    EXPECT_EQ(heard, (Heard{"Behind down", "Behind up", "Behind click"}));
}

TEST_F(TapListenerTest, AWidgetClippedAwayByItsPanelTakesNoTouch) {
    auto* window = GameObject::create("Window", root_object);
    auto* panel = window->add_component<engine::WidgetPanel>();
    panel->clip = true;
    // The clip reaches 100 units to either side of the window's centre, so the button at y = 300
    // lies wholly outside.
    panel->clip_size = {200, 200};
    button("Inside", {0, 0}, 0, window);
    button("Outside", {0, 300}, 0, window);
    tap({0, 300});
    EXPECT_TRUE(heard.empty());
    tap({0, 0});
    EXPECT_EQ(heard, (Heard{"Inside down", "Inside up", "Inside click"}));
}

TEST_F(TapListenerTest, TurnedOffInputReachesNoListener) {
    button("B", {0, 0});
    h.engine().service<engine::UiInput>().enabled = false;
    tap({0, 0});
    EXPECT_TRUE(heard.empty());
}

}  // namespace
