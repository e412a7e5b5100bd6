/*
 * Checks the camera's conversions between screen pixels and world points, its choice of main
 * camera and its layer mask. Tests build cameras with make_camera inside a fresh harness, then
 * compare mapped points with values worked out by hand, or send them there and back. Cameras read
 * the screen size from the render system, so a change of size shows in the next conversion.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Sets both size and field_of_view, so either kind of camera is ready to use. The orthographic
// size is half the visible height: 5 shows 10 units from bottom to top.
Camera* make_camera(bool orthographic, Vec3 position, float rotation = 0) {
    auto* g = GameObject::create("Camera");
    g->transform().set_position(position);
    g->transform().set_rotation(rotation);
    auto* cam = g->add_component<Camera>();
    cam->orthographic = orthographic;
    cam->size = 5;
    cam->field_of_view = 60;
    return cam;
}

void expect_near(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

// The headless screen is 1280x720; pixel (0, 0) is the bottom left.
TEST(Camera, OrthographicMapsScreenCornersToTheVisibleBox) {
    engine::testing::Harness h;
    Camera* cam = make_camera(true, {2, 1, -10});
    EXPECT_EQ(Camera::screen_width(), 1280);
    EXPECT_EQ(Camera::screen_height(), 720);
    // The visible width follows from the screen's shape: 5 * 1280 / 720 is about 8.89 units on
    // either side of the centre.
    float half_w = 5.0f * 1280 / 720;
    expect_near(cam->screen_to_world({0, 0}), {2 - half_w, 1 - 5, 0});
    expect_near(cam->screen_to_world({1280, 720}), {2 + half_w, 1 + 5, 0});
    // The second argument is the world z of the wanted point, not its distance from the camera.
    expect_near(cam->screen_to_world({640, 360}, 3), {2, 1, 3});
    // The point lies 5 units above the camera, which is the top edge at pixel 720. The returned z
    // is the distance along the view, from -10 to 0.
    expect_near(cam->world_to_screen({2, 6, 0}), {640, 720, 10});
}

TEST(Camera, PerspectiveMeetsThePlaneAtCameraDistanceAndZoomsByZ) {
    engine::testing::Harness h;
    Camera* cam = make_camera(false, {0, 0, -10});
    // The 60 degree field of view is vertical, so half of it spans 10 * tan(30), about 5.77, at
    // the plane 10 units away.
    float half_h = 10 * std::tan(30 * kDegToRad);
    expect_near(cam->screen_to_world({640, 720}), {0, half_h, 0});
    // Moving the camera closer halves what is seen.
    cam->transform().set_position({0, 0, -5});
    expect_near(cam->screen_to_world({640, 720}), {0, half_h / 2, 0});
    // A point farther away sits nearer the centre.
    Vec3 near_point = cam->world_to_screen({1, 0, 0});
    // Seen from z = -5, the points are 5 and 10 units away, so the second lies half as far from
    // the centre pixel, 640.
    Vec3 far_point = cam->world_to_screen({1, 0, 5});
    EXPECT_GT(near_point.x, far_point.x);
    EXPECT_GT(far_point.x, 640);
    EXPECT_NEAR(far_point.z, 10, 1e-4f);
}

TEST(Camera, ScreenToWorldAndBackRoundTripsOnBothKinds) {
    struct Case {
        bool orthographic;
        Vec3 position;
        float rotation;
        Vec2 viewport_min, viewport_size;
    };
    // The cases mix turned cameras with partial viewports. Some pixels lie outside the viewport,
    // such as (0, 0) when it starts at half the width, and must still map there and back.
    const Case cases[] = {
        {true, {0, 0, -10}, 0, {0, 0}, {1, 1}},
        {true, {3, -2, -10}, 30, {0.5f, 0}, {0.5f, 1}},
        {false, {0, 0, -10}, 0, {0, 0}, {1, 1}},
        {false, {-4, 2, -7}, 90, {0, 0.25f}, {1, 0.5f}},
    };
    for (const Case& c : cases) {
        engine::testing::Harness h;
        Camera* cam = make_camera(c.orthographic, c.position, c.rotation);
        cam->viewport_min = c.viewport_min;
        cam->viewport_size = c.viewport_size;
        for (Vec2 px : {Vec2{0, 0}, Vec2{100, 600}, Vec2{1279, 17}}) {
            Vec3 world = cam->screen_to_world(px, 2);
            EXPECT_NEAR(world.z, 2, 1e-5f);
            Vec3 back = cam->world_to_screen(world);
            EXPECT_NEAR(back.x, px.x, 0.01f) << "ortho " << c.orthographic;
            EXPECT_NEAR(back.y, px.y, 0.01f) << "ortho " << c.orthographic;
        }
    }
}

TEST(Camera, ScreenRayPassesThroughThePointOnThePlane) {
    for (bool orthographic : {true, false}) {
        engine::testing::Harness h;
        Camera* cam = make_camera(orthographic, {1, 1, -10});
        Vec2 px{200, 500};
        Ray ray = cam->screen_ray(px);
        Vec3 on_plane = cam->screen_to_world(px, 0);
        // Solves for where the ray crosses z = 0. Dividing by direction.z makes this hold whatever
        // the length of the direction.
        float t = (0 - ray.origin.z) / ray.direction.z;
        expect_near(ray.origin + ray.direction * t, on_plane);
    }
}

TEST(Camera, FollowsTheScreenSizeAndItsViewport) {
    engine::testing::Harness h;
    Camera* cam = make_camera(true, {0, 0, -10});
    cam->viewport_min = {0.5f, 0};
    cam->viewport_size = {0.5f, 1};
    h.engine().service<RenderSystem>().set_headless_screen_size({800, 600});
    // The viewport is kept as fractions of the screen: half of 800 gives a left edge and a width
    // of 400.
    EXPECT_EQ(cam->pixel_viewport(), (ScreenRect{400, 0, 400, 600}));
    EXPECT_NEAR(cam->aspect(), 400.0f / 600, 1e-6f);
    // Pixel (600, 600) is the middle of the viewport's top edge, so x is 0 and y is the full half
    // height, 5.
    expect_near(cam->screen_to_world({600, 600}), {0, 5, 0});
}

TEST(Camera, MainIsTheTaggedCameraElseTheLowestDepth) {
    engine::testing::Harness h;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = make_camera(true, {});
    a->depth = 5;
    Camera* b = make_camera(true, {});
    b->depth = -1;
    EXPECT_EQ(Camera::main(), b);
    // The tag outweighs depth: a wins with 5 against b's -1. Once a is inactive, its tag no longer
    // counts and b is chosen again.
    a->game_object().set_tag("MainCamera");
    EXPECT_EQ(Camera::main(), a);
    a->game_object().set_active(false);
    EXPECT_EQ(Camera::main(), b);
    // Cameras that come and go between lookups are seen at once.
    engine::GameObject::destroy_now(&b->game_object());
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* c = make_camera(true, {});
    EXPECT_EQ(Camera::main(), c);
    // This call is given the component, while the one for b was given the object.
    engine::GameObject::destroy_now(c);
    a->game_object().set_active(true);
    EXPECT_EQ(Camera::main(), a);
}

TEST(Camera, CullingMaskSelectsLayers) {
    engine::testing::Harness h;
    Camera* cam = make_camera(true, {});
    cam->culling_mask = (1 << 0) | (1 << 5);
    EXPECT_TRUE(cam->sees_layer(0));
    EXPECT_TRUE(cam->sees_layer(5));
    EXPECT_FALSE(cam->sees_layer(4));
    // Layers run from 0 to 31. Numbers outside that range have no bit in the mask and must count
    // as unseen.
    EXPECT_FALSE(cam->sees_layer(32));
    EXPECT_FALSE(cam->sees_layer(-1));
}
