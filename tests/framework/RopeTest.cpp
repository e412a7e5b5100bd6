/*
 * Checks the rope, which draws one line through its child segments, and the two drivers that move
 * its first segment. RopeRig builds the rope inactive; a test adds what it needs, activates the
 * object and steps frames, after which the line's positions should match the segments. Segments
 * have no gravity, so motion in the driver tests comes from the driver. Destroyed segments must
 * leave the line, and a rope with none left removes its own object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/HingeJoint.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "framework/behaviours/DragRopeWithMouse.h"
#include "framework/behaviours/Rope.h"
#include "framework/behaviours/RopeSlefMovementControl.h"

using dinosea::Rope;
using engine::GameObject;
using engine::Vec3;
using engine::testing::Harness;

namespace {

// A rope of four segments hanging from nothing, each a sprite with a body.
struct RopeRig {
    // Members are initialised in this order, so the Harness must stay first: the objects below are
    // created in the engine it starts.
    Harness h;
    GameObject* camera = GameObject::create("Camera");
    GameObject* object = GameObject::create("Rope");
    std::vector<GameObject*> segments;
    Rope* rope = nullptr;

    explicit RopeRig(bool with_line = false) {
        camera->set_tag("MainCamera");
        camera->transform().set_position({0, 0, -10});
        camera->add_component<engine::Camera>()->orthographic = false;
        // Stays inactive until a test activates it, so the segments, Width and RenderOrder are all
        // in place before the rope first runs.
        object->set_active(false);
        // Nine differs from the four segments on purpose: the rope has to correct the count of a
        // line it finds.
        if (with_line) object->add_component<engine::LineRenderer>()->set_position_count(9);
        for (int i = 0; i < 4; ++i) {
            GameObject* s = GameObject::create("segment", object);
            // Places the segments at x 0, 0.5, 1 and 1.5, all at height 2.
            s->transform().set_position({static_cast<float>(i) * 0.5f, 2, 0});
            s->add_component<engine::SpriteRenderer>();
            s->add_component<engine::Body>()->set_gravity_scale(0);
            s->add_component<engine::CircleCollider>();
            segments.push_back(s);
        }
        rope = object->add_component<Rope>();
        rope->Width = 0;
        rope->RenderOrder = 7;
    }
    engine::LineRenderer& line() { return *object->get_component<engine::LineRenderer>(); }
};

}  // namespace

TEST(Rope, DrawsOneLineThroughItsSegmentsInPlaceOfTheirSprites) {
    RopeRig r;
    r.object->set_active(true);
    r.h.step();
    engine::LineRenderer& line = r.line();
    ASSERT_EQ(line.positions.size(), 4u);
    EXPECT_EQ(line.positions[3], (Vec3{1.5f, 2, 0}));
    EXPECT_FLOAT_EQ(line.start_width, 0.5f) << "a width of 0 becomes 0.5";
    EXPECT_EQ(line.sorting_order(), 7);
    for (GameObject* s : r.segments)
        EXPECT_FALSE(s->get_component<engine::SpriteRenderer>()->enabled());
    // Moving a segment after the first step shows that the line is updated again and not just
    // filled once.
    r.segments[3]->transform().set_position({4, 4, 0});
    r.h.step();
    EXPECT_EQ(line.positions[3], (Vec3{4, 4, 0}));
}

TEST(Rope, LostSegmentsDropOutOfTheLineAndAnEmptyRopeGoes) {
    RopeRig r(true);
    r.object->set_active(true);
    r.h.step();
    EXPECT_EQ(r.line().positions.size(), 4u) << "an existing line takes the segment count";
    GameObject::destroy(r.segments[1]);
    r.h.step(2);
    ASSERT_EQ(r.line().positions.size(), 3u);
    // With segment 1 gone the later ones move up, so index 1 now holds the former segment 2.
    EXPECT_EQ(r.line().positions[1], r.segments[2]->transform().position());
    // The Ref tests false once its object is destroyed, whereas the raw pointer in the rig would
    // dangle.
    engine::Ref<GameObject> rope(r.object);
    // Segment 1 is already gone, so these three are the rest.
    for (int i : {0, 2, 3}) GameObject::destroy(r.segments[static_cast<std::size_t>(i)]);
    r.h.step(2);
    EXPECT_FALSE(rope);
}

TEST(Rope, TheMouseDriverHoldsTheFirstSegmentUnderTheFinger) {
    RopeRig r;
    auto* drag = GameObject::create("Driver")->add_component<dinosea::DragRopeWithMouse>();
    drag->rope = r.rope;  // set as scene data would, without the first segment
    r.object->set_active(true);
    r.h.step(3);
    ASSERT_TRUE(drag->firstSegment);
    EXPECT_EQ(drag->firstSegment->body_type(), engine::BodyType::kinematic);
    EXPECT_EQ(r.segments[0]->transform().position(), (Vec3{0, 2, 0})) << "no finger yet";
    auto& input = r.h.engine().service<engine::Input>();
    const Vec3 aim{3, -1, 0};
    // The touch is given in screen coordinates, so the world point is projected through the same
    // camera that the driver has to undo.
    input.inject_touch_down(0,
                            r.camera->get_component<engine::Camera>()->world_to_screen(aim).xy());
    r.h.run_for(0.2f);
    Vec3 at = r.segments[0]->transform().position();
    EXPECT_NEAR(at.x, aim.x, 0.01f);
    EXPECT_NEAR(at.y, aim.y, 0.01f);
}

TEST(Rope, TheSelfDriverSwingsTheFirstSegment) {
    RopeRig r;
    auto* swing = r.object->add_component<dinosea::RopeSlefMovementControl>();
    r.object->set_active(true);
    r.h.run_for(1);
    ASSERT_TRUE(swing->firstSegment);
    // The expected speed is computed from the driver's own elapsedTime, so it does not depend on
    // the exact number of frames run.
    EXPECT_NEAR(swing->firstSegment->velocity().x, 2 * std::sin(swing->elapsedTime), 0.05f);
    // A speed of 2 sin t adds up to 2 (1 - cos 1), about 0.92, over one second, starting from x 0.
    EXPECT_GT(r.segments[0]->transform().position().x, 0.5f);
}

TEST(Rope, DriversOfARopeWithoutSegmentsDoNothing) {
    Harness h;
    auto* empty = GameObject::create("Rope");
    engine::Ref<Rope> rope = empty->add_component<Rope>();
    // The drivers sit on an object of their own, so they outlive the rope when it removes itself
    // and then have to cope with an empty reference.
    auto* drivers = GameObject::create("Drivers");
    auto* drag = drivers->add_component<dinosea::DragRopeWithMouse>();
    auto* swing = drivers->add_component<dinosea::RopeSlefMovementControl>();
    drag->rope = rope;
    swing->rope = rope;
    h.step(3);
    EXPECT_FALSE(drag->firstSegment);
    EXPECT_FALSE(swing->firstSegment);
    EXPECT_FALSE(rope) << "a rope without segments removes itself";
}
