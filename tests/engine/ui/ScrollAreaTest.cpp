/*
 * Drives a ScrollArea with injected touches, one move a frame, and reads its offset, its velocity
 * and the position of the content. The offset grows as the finger moves up, and the content's y is
 * its resting 150 plus that offset. While the finger is down the offset follows it; after the lift
 * the last speed carries on as a glide, which dies away and stays within the bounds.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/ScrollArea.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using engine::ScrollArea;
using engine::Vec2;
using ui_test::Heard;

// A view of 400 x 300 UI units over a list 400 x 900 tall: it scrolls up by at most 600.
class ScrollAreaTest : public ui_test::UiFixture {
  protected:
    ScrollAreaTest() {
        auto* view = &widget("View", {0, 0}, {400, 300})->game_object();
        scroll = view->add_component<ScrollArea>();
        scroll->view_size = {400, 300};
        scroll->content_size = {400, 900};
        content = GameObject::create("Content", view);
        // 150 is half the view height, so the content's origin sits on the view's top edge and its
        // items hang below; the item at -50 lands at UI y = 100.
        content->transform().set_local_position({0, 150, 0});
        item = button("Item", {0, -50}, 1, content);
    }

    float content_y() const { return content->transform().local_position().y; }

    // Finger down at `from`, then `steps` moves of `step` UI units a frame, held or let go.
    void drag(Vec2 from, Vec2 step, int steps, bool release = true) {
        Vec2 at = from;
        input.inject_touch_down(0, screen(at));
        h.step();
        for (int i = 0; i < steps; ++i) {
            at += step;
            input.inject_touch_move(0, screen(at));
            h.step();
        }
        if (!release) return;
        input.inject_touch_up(0, screen(at));
        h.step();
    }

    ScrollArea* scroll;
    GameObject* content;
    GameObject* item;
};

TEST_F(ScrollAreaTest, TheContentFollowsTheFingerOnTheScrollingAxisOnly) {
    // Left held, so no glide blurs the sum: 5 moves of 10 give 50, and the sideways 15 are
    // dropped.
    drag({100, -100}, {3, 10}, 5, false);
    EXPECT_FLOAT_EQ(scroll->offset().y, 50);
    EXPECT_FLOAT_EQ(scroll->offset().x, 0);
    EXPECT_FLOAT_EQ(content_y(), 200);
    EXPECT_FLOAT_EQ(content->transform().local_position().x, 0);
}

TEST_F(ScrollAreaTest, DraggingAnItemScrollsWithoutClickingIt) {
    drag({0, 100}, {0, 10}, 6);  // the item sits at UI (0, 100)
    EXPECT_GT(scroll->offset().y, 50);
    // The press still ends with an up, but 60 units of movement make it a drag, so no click
    // follows.
    EXPECT_EQ(heard, (Heard{"Item down", "Item up"}));
}

TEST_F(ScrollAreaTest, AFlingGlidesOnAfterReleaseAndSlowsToAStop) {
    drag({100, -100}, {0, 8}, 4);
    float at_release = scroll->offset().y;
    EXPECT_GT(scroll->velocity().y, 0);
    h.step(10);
    EXPECT_GT(scroll->offset().y, at_release);
    h.step(300);
    EXPECT_EQ(scroll->velocity().y, 0);
    float resting = scroll->offset().y;
    h.step(10);
    EXPECT_FLOAT_EQ(scroll->offset().y, resting);
}

TEST_F(ScrollAreaTest, AFingerThatStopsBeforeLiftingLeavesNoGlide) {
    drag({100, -100}, {0, 8}, 4, false);
    input.inject_touch_move(0, screen({100, -68}));  // where it already is
    // Frames without movement bring the measured speed down before the lift.
    h.step(3);
    input.inject_touch_up(0, screen({100, -68}));
    h.step();
    float at_release = scroll->offset().y;
    h.step(30);
    EXPECT_NEAR(scroll->offset().y, at_release, 1);
}

TEST_F(ScrollAreaTest, NeitherDragNorGlideLeavesTheBounds) {
    struct Case {
        Vec2 step;
        float bound;
    } cases[] = {{{0, 60}, 600}, {{0, -60}, 0}};
    for (const Case& c : cases) {
        // The start lies on the far side so that 4 moves of 60 end at 100 or -100, still inside
        // the view's 150. The second case goes on from the offset of 600 the first one left.
        drag({100, c.step.y > 0 ? -140.0f : 140.0f}, c.step, 4);
        h.step(200);
        // Two drags make 480 of the 600; the glide between them has to cover the rest.
        drag({100, c.step.y > 0 ? -140.0f : 140.0f}, c.step, 4);
        EXPECT_FLOAT_EQ(scroll->offset().y, c.bound);
        h.step(200);
        EXPECT_FLOAT_EQ(scroll->offset().y, c.bound);
        EXPECT_FLOAT_EQ(content_y(), 150 + c.bound);
    }
}

TEST_F(ScrollAreaTest, ItGlidesWhileTheGameIsPaused) {
    engine::Time::set_scale(0);
    drag({100, -100}, {0, 8}, 4);
    float at_release = scroll->offset().y;
    h.step(10);
    EXPECT_GT(scroll->offset().y, at_release);
}

TEST_F(ScrollAreaTest, SwitchedOffScrollingLeavesTheContentAlone) {
    scroll->scrolling_enabled = false;
    drag({100, -100}, {0, 10}, 5);
    h.step(10);
    EXPECT_FLOAT_EQ(content_y(), 150);
}

}  // namespace
