/*
 * Drives draggable pieces with synthetic touches and checks where they end up. Board builds the
 * scene and turns world positions into screen pixels; its touch helpers inject an event and step
 * the engine once, so a position can be read as soon as they return. DragObject is checked for
 * axis scaling, finger ownership and being disabled mid-drag. DragRangeObject is checked for
 * travel limits computed from its range and the screen size. Expected positions rely on the first
 * drag event after a press moving nothing, which is why Board::drag sends two moves.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "framework/behaviours/DragObject.h"
#include "framework/behaviours/DragRangeObject.h"

using dinosea::DragObject;
using dinosea::DragRangeObject;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::testing::Harness;

namespace {

// An orthographic camera showing 10 units of height on the 1280x720 null screen: 72 pixels a
// unit, the world origin at the screen's middle.
constexpr float kPixelsPerUnit = 72;
// Screen y grows upwards here, as world y does, so no flip is needed: world (2, 1) becomes pixel
// (784, 432).
constexpr Vec2 kMiddle{640, 360};
// The 10 units of height times the 16:9 aspect, about 17.78 units. Range cases add to it to say
// how far a piece outgrows the screen.
constexpr float kScreenWidth = 10 * 16.0f / 9.0f;

// The harness is declared first so that the engine exists before the member initialisers create
// objects, and is destroyed after the other members.
struct Board {
    Harness h;
    GameObject* camera = GameObject::create("Camera");
    GameObject* piece = GameObject::create("Piece");

    // Passing false gives a perspective camera, for which at() no longer maps world units to
    // pixels correctly; use it only where no touch is sent.
    explicit Board(bool orthographic = true) {
        camera->set_tag("MainCamera");
        camera->transform().set_position({0, 0, -10});
        auto* c = camera->add_component<engine::Camera>();
        c->orthographic = orthographic;
        c->size = 5;
        // The 2 x 2 collider reaches one unit either side of the piece, so a press at the piece's
        // own position lands on it.
        piece->add_component<engine::BoxCollider>()->set_size({2, 2});
    }
    engine::Input& input() { return h.engine().service<engine::Input>(); }
    // Holds only while the camera stays at x = 0, y = 0 with size 5.
    Vec2 at(Vec2 world) const { return kMiddle + world * kPixelsPerUnit; }
    Vec3 where() const { return piece->transform().position(); }
    void down(Vec2 world, int finger = 0) {
        input().inject_touch_down(finger, at(world));
        h.step();
    }
    void move(Vec2 world, int finger = 0) {
        input().inject_touch_move(finger, at(world));
        h.step();
    }
    void up(Vec2 world, int finger = 0) {
        input().inject_touch_up(finger, at(world));
        h.step();
    }
    // Presses at `from`, moves past the drag threshold (the first drag only records the start),
    // then by `by` world units.
    void drag(Vec2 from, Vec2 by, int finger = 0) {
        // The 0.3 unit step is 21.6 pixels. From (0, 0) by (2, 1) the finger goes to (0.3, 0) and
        // then (2.3, 1), so the recorded start and the last move differ by exactly `by`. The
        // finger stays down afterwards; a caller that needs a release must call up().
        down(from, finger);
        Vec2 start = from + Vec2{0.3f, 0};
        move(start, finger);
        move(start + by, finger);
    }
};

// Compares x and y only, so the z in the expected values is not checked.
void expect_near(Vec3 got, Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
}

}  // namespace

struct DragCase {
    const char* what;
    Vec2 scale;
    float rotation;
    Vec3 expect;
};

class DragAlongAxes : public ::testing::TestWithParam<DragCase> {};

// The scale applies along the piece's own axes, not the world's. Turned 90 degrees with scale (1,
// 0), the finger's (2, 1) keeps only its part along world y, which gives (0, 1).
TEST_P(DragAlongAxes, FollowsTheFingerAlongTheUnlockedOwnAxes) {
    const DragCase c = GetParam();
    Board b;
    b.piece->transform().set_rotation(c.rotation);
    b.piece->add_component<DragObject>()->_DragScale = c.scale;
    b.h.step(2);
    b.drag({0, 0}, {2, 1});
    expect_near(b.where(), c.expect, c.what);
    b.up({2, 1});
}

INSTANTIATE_TEST_SUITE_P(
    Scales, DragAlongAxes,
    ::testing::Values(DragCase{"free", {1, 1}, 0, {2, 1, 0}},
                      DragCase{"x only", {1, 0}, 0, {2, 0, 0}},
                      DragCase{
                          "x only, turned 90 degrees: its x is world y", {1, 0}, 90, {0, 1, 0}},
                      DragCase{"half speed", {0.5f, 0.5f}, 0, {1, 0.5f, 0}},
                      DragCase{"locked", {0, 0}, 0, {0, 0, 0}}));

TEST(DragObject, TheFirstDragAfterAPressOnlyRecordsTheStart) {
    Board b;
    b.piece->add_component<DragObject>();
    b.h.step(2);
    b.down({0, 0});
    // Already past the threshold, yet the piece stays put: this position becomes the start. The
    // next move goes from x = 0.5 to 1.5 and shifts the piece by 1.
    b.move({0.5f, 0.5f});
    expect_near(b.where(), {0, 0, 0}, "first drag");
    b.move({1.5f, 0.5f});
    expect_near(b.where(), {1, 0, 0}, "second drag");
}

TEST(DragObject, ASecondFingerNeitherTakesOverNorEndsTheDrag) {
    Board b;
    auto* drag = b.piece->add_component<DragObject>();
    b.h.step(2);
    b.drag({0, 0}, {1, 0});
    // The piece now sits at (1, 0), so the second finger presses right on it, and its two moves
    // would drag it by (1, 0) if it were accepted.
    b.down({1, 0}, 1);
    b.move({1.5f, -1}, 1);
    b.move({2.5f, -1}, 1);
    b.up({2.5f, -1}, 1);
    expect_near(b.where(), {1, 0, 0}, "the second finger moved nothing");
    EXPECT_TRUE(drag->IsPressed());
    // The first finger was last at x = 1.3, so going to 2.3 adds one unit to the piece's x of 1.
    b.move({2.3f, 0});
    expect_near(b.where(), {2, 0, 0}, "the first finger still drags");
    b.up({2.3f, 0});
    EXPECT_FALSE(drag->IsPressed());
}

TEST(DragObject, DisabledMidDragItKeepsThePressAndRestartsFromZero) {
    Board b;
    auto* drag = b.piece->add_component<DragObject>();
    b.h.step(2);
    b.drag({0, 0}, {1, 0});
    // Disabling drops the recorded start but not the press. The move from 1.3 to 2.3 is lost, the
    // one to 3.3 only records a new start, and the one to 4.3 moves the piece by 1 without a new
    // touch down.
    drag->set_enabled(false);
    b.move({2.3f, 0});
    expect_near(b.where(), {1, 0, 0}, "disabled");
    drag->set_enabled(true);
    b.move({3.3f, 0});
    expect_near(b.where(), {1, 0, 0}, "first drag after enabling");
    b.move({4.3f, 0});
    expect_near(b.where(), {2, 0, 0}, "same finger drags on");
}

// `after_enable` is the position right after activation, before any frame runs; `expect` is the
// position after the drag.
struct RangeCase {
    const char* what;
    DragRangeObject::Side side;
    Vec2 range;
    Vec3 start;
    Vec3 after_enable;
    Vec2 drag_by;
    Vec3 expect;
};

class DragInRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(DragInRange, StaysWithinTheScreenSizedTravel) {
    const RangeCase c = GetParam();
    Board b;
    // The piece is inactive while it is set up, because enabling already reads the side and range
    // and shifts the piece.
    b.piece->set_active(false);
    b.piece->transform().set_position(c.start);
    auto* drag = b.piece->add_component<DragRangeObject>();
    drag->_Side = c.side;
    drag->_MoveRange = c.range;
    b.piece->set_active(true);
    expect_near(b.where(), c.after_enable, c.what);
    b.h.step(2);
    // The press starts from the shifted position, since the piece may no longer be under its
    // original one.
    Vec2 from = b.where().xy();
    b.drag(from, c.drag_by);
    expect_near(b.where(), c.expect, c.what);
}

// Travel each way is half of what the range exceeds the screen by: 4 units wider gives 2, and 12
// against a height of 10 gives 1. Side::Right starts at the negative end, x = -2, so a drag by 9
// is cut off at 2; Side::Left mirrors this. With no excess the axis is locked to 0, but an
// off-centre piece is only pulled there by the first drag, not on enabling.
INSTANTIATE_TEST_SUITE_P(
    Areas, DragInRange,
    ::testing::Values(RangeCase{"narrower than the screen: x locked, snapped on the first drag",
                                DragRangeObject::Side::Center,
                                {10, 10},
                                {1, 0, 0},
                                {1, 0, 0},
                                {3, 0},
                                {0, 0, 0}},
                      RangeCase{"4 wider, from the right edge",
                                DragRangeObject::Side::Right,
                                {kScreenWidth + 4, 10},
                                {0, 0, 0},
                                {-2, 0, 0},
                                {9, 0},
                                {2, 0, 0}},
                      RangeCase{"4 wider, from the left edge",
                                DragRangeObject::Side::Left,
                                {kScreenWidth + 4, 10},
                                {0, 0, 0},
                                {2, 0, 0},
                                {-9, 0},
                                {-2, 0, 0}},
                      RangeCase{"2 taller: y within 1",
                                DragRangeObject::Side::Center,
                                {kScreenWidth + 4, 12},
                                {0, 0, 0},
                                {0, 0, 0},
                                {1, 3},
                                {1, 1, 0}},
                      RangeCase{"exactly the screen's width still moves nowhere",
                                DragRangeObject::Side::Center,
                                {kScreenWidth, 10},
                                {0, 0, 0},
                                {0, 0, 0},
                                {3, 0},
                                {0, 0, 0}}));

TEST(DragRangeObject, EnablingAgainDoesNotShiftItFurther) {
    Board b;
    b.piece->set_active(false);
    auto* drag = b.piece->add_component<DragRangeObject>();
    drag->_Side = DragRangeObject::Side::Right;
    drag->_MoveRange = {kScreenWidth + 4, 10};
    b.piece->set_active(true);
    // If each enable measured from the current position, three rounds would push the piece on to
    // -8.
    for (int i = 0; i < 3; ++i) {
        drag->set_enabled(false);
        drag->set_enabled(true);
    }
    expect_near(b.where(), {-2, 0, 0}, "one shift only");
    b.piece->transform().set_position({1, 0, 0});
    // RePos returns to the shifted position (-2), not to the 0 the piece had before it was
    // enabled.
    drag->RePos();
    expect_near(b.where(), {-2, 0, 0}, "back to where it was enabled");
}

TEST(DragRangeObject, WarnsUnderAPerspectiveCamera) {
    Board b(false);
    // The piece is active, so the warning is logged while the component is being added, with no
    // frame run.
    b.piece->add_component<DragRangeObject>();
    EXPECT_TRUE(b.h.logged("Main camera is not orthographic camera!"));
}
