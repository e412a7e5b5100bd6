/*
 * Runs CameraFollowTarget in a headless engine and checks where it puts the camera. Rig builds a
 * hero, a visual child, a stub controller and a camera; a test then sets the scene index, the
 * controller's values or the hero's position, steps the engine, and reads the camera's position or
 * the follow component's offsets. The scene index picks which controller is consulted and how the
 * lead is worked out, so the parameterised cases pair it with controller values.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "framework/behaviours/CameraFollowTarget.h"
#include "framework/behaviours/ControllerShape.h"

using dinosea::CameraFollowTarget;
using dinosea::ControllerShape;
using engine::GameObject;
using engine::Vec3;
using engine::testing::Harness;

namespace {

// A steered character reduced to what the camera reads of it.
class StubController : public engine::Component, public ControllerShape {
  public:
    int state = 0;
    // The camera holds when state equals this value. With the defaults, 0 and 2, a new rig
    // follows.
    int camera_value = 2;
    float speed = 0;
    int control_state_value() const override { return state; }
    int camera_control_value() const override { return camera_value; }
    float temp_speed() const override { return speed; }
    void set_temp_speed(float s) override { speed = s; }
    GameObject* controlled_object() override { return &game_object(); }
};

}  // namespace

// Registration lets scene data create the stub by type name and set these fields; speed is left
// out, so tests set it in code.
ENGINE_COMPONENT(StubController) {
    t.field("state", &StubController::state);
    t.field("camera_value", &StubController::camera_value);
}

namespace {

// A perspective story camera at z -10 following a hero at the origin.
struct Rig {
    // Comes first because members are initialised in declaration order and the objects below need
    // a running engine.
    Harness h;
    GameObject* hero = GameObject::create("Hero");
    GameObject* visual = GameObject::create("Visual", hero);
    StubController* controller = hero->add_component<StubController>();
    GameObject* camera_object = GameObject::create("Camera");
    CameraFollowTarget* follow = nullptr;

    explicit Rig(int scene_index) {
        camera_object->set_tag("MainCamera");
        camera_object->transform().set_position({0, 0, -10});
        camera_object->add_component<engine::Camera>()->orthographic = false;
        follow = camera_object->add_component<CameraFollowTarget>();
        follow->sceneIndex = scene_index;
        follow->camerTarget = hero;
        // Mirroring is read from this child, so a test can flip it without scaling the hero that
        // the camera targets.
        follow->followTrans = visual;
        // Wide enough that the y clamp stays out of the way; a range of (0, 0) would pin y.
        follow->climpY = {-100, 100};
        // With both factors at 1 the expected offsets can be written in units of speed: 1.5 gives
        // 1.5.
        follow->factorX = 1;
        follow->factorZ = 1;
        follow->controller = controller;
        // Scene index 52 takes its controller from here and not from the field set above.
        ControllerShape::PublishCrocodile(controller);
    }
    Vec3 camera() const { return camera_object->transform().position(); }
    // Frames until one more physics step has run.
    void physics_step() {
        // A frame need not contain a physics step, so the counter is watched instead of stepping a
        // fixed number of frames. The loop ends only if physics time advances.
        const auto before = engine::Time::physics_step_count();
        while (engine::Time::physics_step_count() == before) h.step();
    }
};

}  // namespace

struct HoldCase {
    int scene_index;
    int camera_value;
    int state;
    bool holds;
};

class CameraHold : public ::testing::TestWithParam<HoldCase> {};

TEST_P(CameraHold, StandsStillOnlyInTheControllersCameraState) {
    const HoldCase c = GetParam();
    Rig rig(c.scene_index);
    rig.controller->camera_value = c.camera_value;
    rig.controller->state = c.state;
    // The hero stands 5 units away, so a following camera passes x = 1 within the half second,
    // while a held one must stay exactly where it was.
    rig.hero->transform().set_position({5, 0, 0});
    rig.h.run_for(0.5f);
    if (c.holds) {
        EXPECT_EQ(rig.camera(), (Vec3{0, 0, -10}));
    } else {
        EXPECT_GT(rig.camera().x, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SceneIndexes, CameraHold,
    ::testing::Values(HoldCase{22, 1, 1, true},   // jellyfish: camera state 1
                      HoldCase{32, 1, 1, true},   // penguin: camera state 1
                      HoldCase{12, 2, 1, false},  // turtle in state 1 still follows
                      HoldCase{11, 2, 2, true}, HoldCase{42, 2, 0, false},
                      HoldCase{52, 2, 2, true},   // the published crocodile
                      HoldCase{99, 2, 2, false})  // no controller: plain follow
);

// expect_z is a distance to pull back, not a position: 2 puts the target at z = -10 - 2 = -12.
struct LeadCase {
    float scale_x;
    float scale_y;
    float speed;
    float expect_x;
    float expect_z;
};

class MirroredLead : public ::testing::TestWithParam<LeadCase> {};

TEST_P(MirroredLead, LeadsOnTheFacingSideAndPullsBackWithSpeed) {
    const LeadCase c = GetParam();
    Rig rig(11);
    // One negative axis turns the lead to the other side. Scale (-1, 1) at speed 5 gives x = -5,
    // and z stops at its limit of 2; at speed -30 the size of x stops at 8, giving -8.
    rig.visual->transform().set_local_scale({c.scale_x, c.scale_y, 1});
    rig.controller->speed = c.speed;
    rig.physics_step();
    EXPECT_FLOAT_EQ(rig.follow->offsetX, c.expect_x);
    EXPECT_FLOAT_EQ(rig.follow->offsetZ, c.expect_z);
    EXPECT_FLOAT_EQ(rig.follow->smoothTarget.x, c.expect_x);
    EXPECT_FLOAT_EQ(rig.follow->smoothTarget.z, -10 - c.expect_z) << "pulls back from initZ";
}

INSTANTIATE_TEST_SUITE_P(
    Speeds, MirroredLead,
    ::testing::Values(LeadCase{-1, 1, 5, -5, 2},                                   // swimming left
                      LeadCase{1, 1, 1.5f, 1.5f, 1.5f}, LeadCase{1, 1, 20, 8, 2},  // clamped
                      LeadCase{1, 1, -3, 3, 2},   // sign comes from mirroring, not speed
                      LeadCase{1, -1, 3, -3, 2},  // flipped upside down counts as mirrored
                      LeadCase{-1, 1, -30, -8, 2}));

// Here z keeps the sign of the speed, unlike the mirrored lead: speed -3 gives -2, which brings
// the camera closer. At angles 0 and 180 x takes the opposite sign to the speed, so speed -1 at 0
// gives 1; at 91, 120 and 269 it takes the same sign.
struct HeadingCase {
    float angle;
    float speed;
    float expect_x;
    float expect_z;
};

class HeadingLead : public ::testing::TestWithParam<HeadingCase> {};

TEST_P(HeadingLead, TheJellyfishLeadsByItsTurnAndComesCloserWhenBacking) {
    const HeadingCase c = GetParam();
    Rig rig(22);
    rig.controller->camera_value = 1;
    rig.hero->transform().set_rotation(c.angle);
    rig.controller->speed = c.speed;
    rig.physics_step();
    EXPECT_FLOAT_EQ(rig.follow->offsetX, c.expect_x);
    EXPECT_FLOAT_EQ(rig.follow->offsetZ, c.expect_z);
}

INSTANTIATE_TEST_SUITE_P(Angles, HeadingLead,
                         ::testing::Values(HeadingCase{91, 1, 1, 1}, HeadingCase{180, 1, -1, 1},
                                           HeadingCase{269, 1, 1, 1}, HeadingCase{0, -1, 1, -1},
                                           HeadingCase{120, -3, -3, -2}));

TEST(CameraFollowTarget, TheLandHeroKeepsTheAuthoredOffsets) {
    Rig rig(21);
    rig.follow->offsetX = 1.5f;
    rig.follow->offsetZ = 0.5f;
    // Under index 11 this speed would replace the offsets with 8 and 2, so unchanged values show
    // that index 21 leaves them alone.
    rig.controller->speed = 10;
    rig.physics_step();
    EXPECT_FLOAT_EQ(rig.follow->offsetX, 1.5f);
    EXPECT_FLOAT_EQ(rig.follow->offsetZ, 0.5f);
}

TEST(CameraFollowTarget, XIsFreeWithoutLimitsButYIsAlwaysClamped) {
    Rig rig(99);
    rig.follow->climpY = {0, 0};
    rig.hero->transform().set_position({40, 6, 0});
    rig.h.run_for(4);
    EXPECT_NEAR(rig.camera().x, 40, 0.01f);
    EXPECT_FLOAT_EQ(rig.camera().y, 0) << "(0, 0) pins y";

    rig.follow->climpX = {-3, 3};
    rig.follow->climpY = {-1, 2};
    // The hero is still at (40, 6), so the new limits cut the target to (3, 2). Four seconds let
    // the smoothing settle to within 0.01.
    rig.h.run_for(4);
    EXPECT_NEAR(rig.camera().x, 3, 0.01f);
    EXPECT_NEAR(rig.camera().y, 2, 0.01f);
}

TEST(CameraFollowTarget, ConvergesWithoutOvershootAndKeepsItsVelocityThroughAHold) {
    Rig rig(42);
    rig.follow->smoothTime = 0.3f;
    rig.hero->transform().set_position({10, 0, 0});
    float last = 0;
    // Each step must move towards 10 or stand still, and none may pass it, which rules out
    // overshoot along the way and not just at the end.
    for (int i = 0; i < 30; ++i) {
        rig.physics_step();
        ASSERT_GE(rig.camera().x, last);
        ASSERT_LE(rig.camera().x, 10);
        last = rig.camera().x;
    }
    // State 2 matches the stub's default camera value, so the hold begins in mid-movement with
    // velocity left over.
    rig.controller->state = 2;
    const Vec3 held = rig.camera();
    const Vec3 velocity = rig.follow->velocity;
    EXPECT_GT(velocity.x, 0);
    rig.h.run_for(1);
    EXPECT_EQ(rig.camera(), held);
    EXPECT_EQ(rig.follow->velocity, velocity);
    rig.controller->state = 0;
    rig.physics_step();
    // The limit is the distance covered in 0.05 s at the held velocity: at 2 units per second,
    // less than 0.1. Catching up on the held second in one step would exceed it.
    EXPECT_LT(rig.camera().x - held.x, velocity.x * 0.05f) << "no jump on release";
    rig.h.run_for(3);
    EXPECT_NEAR(rig.camera().x, 10, 1e-3f);
}

TEST(CameraFollowTarget, ControllersNamedInSceneDataAreReadThroughTheirShape) {
    Harness h;
    using nlohmann::json;
    // A component reference in scene data names the object and the component type on it. The field
    // it fills is then used through ControllerShape, not through the stub's own type.
    json controller = {{"ref", "Hero"}, {"component", "StubController"}};
    h.load_scene_data(
        "s", {{"objects",
               {{{"name", "Hero"},
                 {"position", {4, 0}},
                 {"components", {{{"type", "StubController"}, {"fields", {{"state", 1}}}}}}},
                {{"name", "Camera"},
                 {"tag", "MainCamera"},
                 {"position", {0, 0, -10}},
                 {"components",
                  {{{"type", "Camera"}, {"fields", {{"orthographic", false}}}},
                   {{"type", "CameraFollowTarget"},
                    {"fields",
                     {{"sceneIndex", 22},
                      {"camerTarget", {{"ref", "Hero"}}},
                      {"controller", controller},
                      {"climpY", {-5, 5}}}}}}}}}}});
    auto* camera = GameObject::find("Camera");
    ASSERT_NE(camera, nullptr);
    auto* hero = GameObject::find("Hero")->get_component<StubController>();
    // The scene data sets state alone, so the camera value would still be 2 and the camera would
    // follow. This must change before the first frames run.
    hero->camera_value = 1;
    h.run_for(0.5f);
    EXPECT_EQ(camera->transform().position().x, 0) << "held: the jellyfish is in state 1";
    hero->state = 0;
    h.run_for(0.5f);
    EXPECT_GT(camera->transform().position().x, 1);
}
