/*
 * Moves the tank's camera with injected touches: a flick on the open sea glides on and settles
 * away from the ends, and a second finger halts the camera while the first drags an item.
 */
#include <gtest/gtest.h>

#include "sandbox/DragCameraMove.h"
#include "sandbox/support/TankRun.h"

using namespace tank_test;
using dinosea::DragCameraMove;
using engine::Vec2;

// Drags on the open sea (the top of the screen, where nothing swims) and watches the camera.
TEST(DragCameraMove, TheCameraGlidesAfterAFlickAndSpringsBackFromTheEnds) {
    struct Case {
        const char* what;
        float fromX, toX;
        int frames;
        bool glides;
    };
    // The slow drag covers 300 in 60 frames, 5 a frame; the flicks cover 1100 in 4, which is 275 a
    // frame.
    const Case cases[] = {
        {"slow drag: no glide", 800, 500, 60, false},
        {"flick left: glide", 1200, 100, 4, true},
        {"flick right: glide", 100, 1200, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TankRun run;
        ASSERT_TRUE(run.open_ready());
        auto* pan = run.object("Main Camera/PanSurface")->get_component<DragCameraMove>();
        engine::GameObject* cam = run.object("Main Camera");
        float widest = 0;
        run.drag_screen({c.fromX, 700}, {c.toX, 700}, c.frames);
        EXPECT_EQ(pan->isBuffer, c.glides);
        for (int i = 0; i < 600; ++i) {
            run.step();
            // Tracked on every step, so a brief overshoot counts even if the camera springs back.
            widest = std::max(widest, std::abs(cam->transform().position().x));
        }
        EXPECT_LE(widest, pan->climpX.y + 1e-4) << "never shows past the sea";
        // With climpX.y at 10, for example, the camera would have to rest within 6.05 of the
        // middle on either side.
        EXPECT_LE(std::abs(cam->transform().position().x), pan->climpX.y - 4 + 0.05)
            << "comes to rest at least 4 from the ends";
    }
}

TEST(DragCameraMove, TwoFingersFreezeTheCameraWhileAnItemIsDragged) {
    TankRun run;
    ASSERT_TRUE(run.open_ready());
    run.tab(0);
    auto* item = run.bring_to_view(5);
    ASSERT_NE(item, nullptr);
    auto p = item->transform().position();
    engine::GameObject* cam = run.object("Main Camera");
    auto& in = run.input();
    in.inject_touch_down(0, run.screen_of(Vec2{p.x, p.y + 0.3f}));
    run.step();
    // Lifts the item by 4 in small steps before the finger goes to the side.
    for (int i = 1; i <= 20; ++i) {
        in.inject_touch_move(0, run.screen_of(Vec2{p.x, p.y + 0.3f + 0.2f * i}));
        run.step();
    }
    // Far to the right: the camera follows the item there.
    in.inject_touch_move(0, {1270, 400});
    run.step(20);
    float before = cam->transform().position().x;
    EXPECT_GT(before, 0.5f);
    in.inject_touch_down(1, {600, 650});
    run.step();
    // Read one step after the second finger lands, so movement in that step is allowed and none
    // after it.
    float frozen = cam->transform().position().x;
    run.step(20);
    EXPECT_FLOAT_EQ(cam->transform().position().x, frozen);
    in.inject_touch_up(1, {600, 650});
    run.step(20);
    EXPECT_GT(cam->transform().position().x, frozen) << "one finger again: it follows on";
    in.inject_touch_up(0, {1270, 400});
    run.step();
}
