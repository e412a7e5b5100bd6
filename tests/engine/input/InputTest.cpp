/*
 * Checks how raw touch, key and window events become the per-frame state that Input reports.
 * Events arrive through the inject functions or, as SDL events, through feed(), and take effect at
 * the next h.step(). The tests then compare a short text of finger numbers and phases, along with
 * positions, deltas and held keys. A touch shows its Began and its Ended in separate frames, even
 * when both events came before the same step. The tests with a real window also fix how SDL
 * coordinates are turned into screen positions.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

// "finger:phase" for each touch of the frame, phases as B M S E.
std::string phases(const Input& input) {
    std::string out;
    // The phase is used as an index into "BMSE", so this relies on the enum counting from 0 in the
    // order began, moved, stationary, ended. Reordering it would change the letters without a
    // compile error.
    for (const auto& t : input.touches())
        out += std::to_string(t.finger) + ":" + "BMSE"[static_cast<int>(t.phase)] + " ";
    return out;
}

TEST(Input, FollowsSeveralFingersThroughTheirPhases) {
    engine::testing::Harness h;
    Input& in = h.engine().service<Input>();
    // One step of the scenario: the events to inject before the frame, and the phases expected
    // after it. The rows share one Input, so each depends on those before it.
    struct Frame {
        std::function<void()> inject;
        const char* expected;
    } frames[] = {
        {[&] {
             in.inject_touch_down(0, {10, 20});
         },
         "0:B "},
        {[&] {
             in.inject_touch_down(1, {100, 200});
         },
         "0:S 1:B "},
        {[&] {
             // Moves finger 0 from (10, 20), so this frame's delta is (15 - 10, 18 - 20) = (5,
             // -2).
             in.inject_touch_move(0, {15, 18});
         },
         "0:M 1:S "},
        {[&] {
             in.inject_touch_up(1, {101, 200});
         },
         "0:S 1:E "},
        {[] {}, "0:S "},
        // Down and up between two frames: Began, then Ended the frame after.
        {[&] {
             in.inject_touch_down(2, {5, 5});
             in.inject_touch_up(2, {6, 5});
         },
         "0:S 2:B "},
        {[] {}, "0:S 2:E "},
        {[&] {
             in.inject_touch_up(0, {15, 18});
         },
         "0:E "},
        {[] {}, ""},
    };
    int n = 0;
    for (const Frame& f : frames) {
        f.inject();
        h.step();
        EXPECT_EQ(phases(in), f.expected) << "frame " << n;
        if (n == 2) {
            EXPECT_EQ(in.touch(0)->position, (Vec2{15, 18}));
            EXPECT_EQ(in.touch(0)->delta, (Vec2{5, -2}));
        }
        if (n == 3) {
            // The delta covers one frame only: finger 0 did not move in this one, so it is back to
            // zero. It is still down, which keeps a pointer held while finger 1 lifts.
            EXPECT_EQ(in.touch(0)->delta, (Vec2{0, 0}));
            EXPECT_TRUE(in.any_pointer_held());
        }
        ++n;
    }
    EXPECT_FALSE(in.any_pointer_held());
}

TEST(Input, IgnoresStrayEventsAndRunsWhileGameTimeStops) {
    engine::testing::Harness h;
    Input& in = h.engine().service<Input>();
    // Stops game time; the touch below must still be taken in by the next step.
    engine::Time::set_scale(0);
    in.inject_touch_move(3, {1, 1});  // a finger that never went down
    in.inject_touch_up(4, {1, 1});
    in.inject_touch_down(0, {1, 1});
    in.inject_touch_down(0, {9, 9});  // a second down of a finger that is down
    h.step();
    // The stray move and lift create no touch, and the repeated down neither restarts finger 0 nor
    // moves it to (9, 9).
    EXPECT_EQ(phases(in), "0:B ");
    EXPECT_EQ(in.touch(0)->position, (Vec2{1, 1}));
}

TEST(Input, BackKeyIsPressedForOneFrame) {
    engine::testing::Harness h;
    Input& in = h.engine().service<Input>();
    in.inject_back();
    h.step();
    EXPECT_TRUE(in.back_pressed());
    EXPECT_TRUE(in.back_held());
    EXPECT_TRUE(in.any_key_held());
    // No release is injected: the back key lets go by itself after one frame, unlike the ordinary
    // key below, which is still held after three.
    h.step();
    EXPECT_FALSE(in.back_pressed());
    EXPECT_FALSE(in.back_held());
    EXPECT_FALSE(in.any_key_held());

    in.inject_key_down('a');
    h.step(3);
    EXPECT_TRUE(in.any_key_held());
    EXPECT_FALSE(in.back_held());
}

// Builds a minimal SDL finger event. Position and window stay zero unless the caller fills them
// in, which is enough for tests that look only at numbering and phases.
SDL_Event finger_event(Uint32 type, SDL_FingerID id, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    return e;
}

TEST(Input, PlatformFingersTakeTheLowestFreeNumbers) {
    engine::testing::Harness h;
    Input& in = h.engine().service<Input>();
    in.feed(finger_event(SDL_FINGERDOWN, 501));
    in.feed(finger_event(SDL_FINGERDOWN, 502));
    h.step();
    EXPECT_EQ(phases(in), "0:B 1:B ");
    in.feed(finger_event(SDL_FINGERUP, 501));
    // This frame reports finger 0 as ended, after which its number is free for the next platform
    // finger.
    h.step();
    in.feed(finger_event(SDL_FINGERDOWN, 503));
    // The mouse copy of a touch is not a second finger.
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    in.feed(mouse);
    h.step();
    // Platform finger 503 takes the freed 0 while 502 keeps 1. Had the mouse copy been counted, a
    // third entry would show here.
    EXPECT_EQ(phases(in), "0:B 1:S ");
}

}  // namespace

namespace {

// A real (dummy-driver) window of 200 x 100 pixels, so SDL events carry its size.
class SdlWindowInput : public ::testing::Test {
  protected:
    void SetUp() override {
        // A machine without a usable video driver skips these tests rather than failing them.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
        window = SDL_CreateWindow("t", 0, 0, 200, 100, SDL_WINDOW_HIDDEN);
        if (!window) GTEST_SKIP() << SDL_GetError();
    }
    void TearDown() override {
        // googletest calls TearDown even when SetUp skipped, so the window may still be null here.
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    SDL_Window* window = nullptr;
};

TEST_F(SdlWindowInput, ScreenRowsCountFromTheBottom) {
    engine::testing::Harness h;
    Input& in = h.engine().service<Input>();
    Uint32 id = SDL_GetWindowID(window);
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.windowID = id;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 0;  // the top row
    in.feed(press);
    SDL_Event finger = finger_event(SDL_FINGERDOWN, 9);
    finger.tfinger.windowID = id;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 1;  // the bottom edge
    in.feed(finger);
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    in.feed(esc);
    h.step();
    ASSERT_EQ(in.touch_count(), 2u);
    // The window has 100 rows, numbered 0 to 99 from the bottom, so the top row 0 becomes 99 - 0 =
    // 99. The mouse was fed first and holds number 0.
    EXPECT_EQ(in.touch(0)->position, (Vec2{10, 99}));
    // SDL gives finger positions as fractions of the window, scaled here to the last pixel: 0.5 *
    // 199 = 99.5 across, and (1 - 1) * 99 = 0 up.
    EXPECT_EQ(in.touch(1)->position, (Vec2{99.5f, 0}));
    EXPECT_TRUE(in.back_pressed());
}

}  // namespace

namespace {

TEST(Input, LosingFocusLiftsEverythingHeld) {
    engine::testing::Harness h;
    Input& in = h.engine().service<Input>();
    in.inject_touch_down(0, {5, 5});
    in.inject_key_down('a');
    h.step();
    in.inject_touch_down(1, {8, 8});  // still waiting when focus goes
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in.feed(lost);
    h.step();
    // Finger 0 was already reported, so it ends at once. Finger 1 was still waiting; it shows its
    // Began first and ends a frame later, so listeners see a complete pair.
    EXPECT_EQ(phases(in), "0:E 1:B ");
    EXPECT_FALSE(in.any_key_held());
    h.step();
    EXPECT_EQ(phases(in), "1:E ");
    h.step();
    EXPECT_FALSE(in.any_pointer_held());
}

}  // namespace
