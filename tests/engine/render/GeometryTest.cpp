/*
 * Checks the geometry that drawing code produces, from single triangles and quads to strips,
 * trails and meshes read from scene data. The draw tests hand shapes to a DrawContext and read
 * from a RecordingBackend what reached it, so no real graphics device takes part. The strip test
 * builds its vertices directly, while the trail and mesh tests run components in a harness and
 * check their points, bounds and log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StripGeometry.h"
#include "engine/render/TrailRenderer.h"
#include "engine/testing/Harness.h"
#include "tests/engine/render/RecordingBackend.h"

using namespace engine;

TEST(DrawContext, DropsTrianglesBehindAPerspectiveCameraAndBadIndices) {
    RecordingBackend backend;
    ViewProjection view;
    view.orthographic = false;
    view.position = {0, 0, -10};
    DrawContext context(backend, view);
    const WorldVertex v[] = {{{0, 0, 0}, {}, {}},
                             {{1, 0, 0}, {}, {}},
                             {{0, 1, 0}, {}, {}},
                             {{0, 0, -20}, {}, {}},
                             {{1, 0, -20}, {}, {}}};
    // Three triangles: one in view, one with two corners at z = -20, behind the camera at -10, and
    // one whose index 9 lies past the five vertices. Only the first may reach the backend.
    const int indices[] = {0, 1, 2, 0, 3, 4, 0, 1, 9};
    context.triangles(kNoTexture, v, indices);
    ASSERT_EQ(backend.batches.size(), 1u);
    EXPECT_EQ(backend.batches[0].indices, (std::vector<int>{0, 1, 2}));

    backend.batches.clear();
    // These indices are all valid, so the triangle can only be dropped for lying behind the
    // camera.
    const int behind_only[] = {3, 4, 3};
    context.triangles(kNoTexture, v, behind_only);
    EXPECT_TRUE(backend.batches.empty()) << "nothing left to draw sends nothing";
}

TEST(DrawContext, UprightQuadsAreCopiesMirroredByUvAndTurnedOnesAreTriangles) {
    ViewProjection view;  // orthographic, 5 units half height over 720 px: 72 px a unit
    view.position = {0, 0, -10};
    const std::array<Vec3, 4> upright{Vec3{-1, -1, 0}, Vec3{1, -1, 0}, Vec3{1, 1, 0},
                                      Vec3{-1, 1, 0}};
    // Corners run counter-clockwise from the bottom left. Swapping left and right keeps the same
    // square on screen but turns the image, which must appear as u running from 1 to 0.
    const std::array<Vec3, 4> mirrored{upright[1], upright[0], upright[3], upright[2]};
    struct Case {
        const std::array<Vec3, 4>& corners;
        float u0, u1;
    };
    for (const Case& c : {Case{upright, 0, 1}, Case{mirrored, 1, 0}}) {
        RecordingBackend backend;
        DrawContext context(backend, view);
        context.quad(7, c.corners, Color::white());
        ASSERT_EQ(backend.textures.size(), 1u);
        EXPECT_TRUE(backend.batches.empty());
        // The square reaches one unit, or 72 pixels, to each side of the screen's centre at (640,
        // 360).
        EXPECT_EQ(backend.textures[0], (ScreenRect{640 - 72, 360 - 72, 144, 144}));
        EXPECT_EQ(backend.texture_uvs[0].u0, c.u0);
        EXPECT_EQ(backend.texture_uvs[0].u1, c.u1);
        EXPECT_EQ(backend.texture_uvs[0].v0, 0) << "the image's top row at the top";
    }

    RecordingBackend backend;
    DrawContext context(backend, view);
    // A square standing on its tip does not fit an upright rectangle, so it has to go out as a
    // batch of triangles.
    const std::array<Vec3, 4> turned{Vec3{0, -1, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{-1, 0, 0}};
    context.quad(7, turned, Color::white());
    ASSERT_EQ(backend.batches.size(), 1u);
    const auto& v = backend.batches[0].vertices;
    EXPECT_NEAR(v[0].position.y, 360 - 72, 1e-3f);
    // v grows downwards in the image, so its bottom row is at 1 and the opposite corner, the top
    // right, is at (1, 0).
    EXPECT_EQ(v[0].uv, (Vec2{0, 1})) << "the first corner samples the image's bottom left";
    EXPECT_EQ(v[2].uv, (Vec2{1, 0}));
}

TEST(StripGeometry, WidthsAndColoursRunAlongTheLength) {
    StripGeometry strip;
    const Vec3 one[] = {{0, 0, 0}};
    // A single point has no direction to spread the width across, so nothing is built.
    strip.build(one, 1, 1, Color::white(), Color::white());
    EXPECT_TRUE(strip.vertices.empty());

    // The gaps are 1 and 2 long, so the middle point is a third of the way along. Its width is 2 *
    // 2/3, about 1.33, where counting by points would give 1.
    const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
    strip.build(points, 2, 0, {1, 0, 0, 1}, {0, 0, 1, 1});
    ASSERT_EQ(strip.vertices.size(), 6u);
    // Each point gives two vertices, and each of the two gaps gives two triangles, or six indices.
    EXPECT_EQ(strip.indices.size(), 12u);
    EXPECT_NEAR(strip.vertices[0].position.y - strip.vertices[1].position.y, 2, 1e-5f);
    // The vertex pair of a point lies on either side of the line, so their distance in y is the
    // strip's width there.
    EXPECT_NEAR(strip.vertices[2].position.y - strip.vertices[3].position.y, 2 * (2.0f / 3), 1e-5f);
    EXPECT_NEAR(strip.vertices[4].position.y, 0, 1e-5f);
    EXPECT_NEAR(strip.vertices[2].color.r, 2.0f / 3, 1e-5f);
}

TEST(TrailRenderer, PointsFollowTheObjectAndExpire) {
    engine::testing::Harness h;
    auto* g = GameObject::create("Comet");
    auto* trail = g->add_component<TrailRenderer>();
    trail->time = 0.5f;
    trail->min_vertex_distance = 0.1f;
    for (int i = 0; i < 10; ++i) {
        // The object moves 0.05 a frame against a minimum of 0.1, so about every second position
        // is kept: 0, 0.1, 0.2, 0.3 and 0.4.
        g->transform().set_position({i * 0.05f, 0, 0});
        h.step();
    }
    EXPECT_EQ(trail->point_count(), 5u) << "points closer than the minimum are skipped";
    // The bounds reach to the object's last position, 0.45, and not just to the last kept point at
    // 0.4, with a margin of 0.1.
    EXPECT_NEAR(trail->bounds().max.x, 0.45f + 0.1f, 1e-4f);
    // One second is twice the trail's time of 0.5, so every older point has run out by then.
    h.run_for(1.0f);
    EXPECT_EQ(trail->point_count(), 1u) << "a still object keeps only its latest point";
}

TEST(MeshRenderer, ReadsItsMeshFromDataAndRejectsBrokenTriangles) {
    engine::testing::Harness h;
    nlohmann::json scene = {
        {"objects",
         {{{"name", "Good"},
           {"position", {1, 0}},
           {"components",
            {{{"type", "MeshRenderer"},
              {"fields",
               {{"mesh",
                 {{"vertices", {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}}},
                  {"triangles", {0, 1, 2}},
                  {"colors", {"#FF0000FF", "#00FF00FF", "#0000FFFF"}}}}}}}}}},
          {{"name", "Broken"},
           {"components",
            {{{"type", "MeshRenderer"},
              {"fields", {{"mesh", {{"vertices", {{0, 0, 0}}}, {"triangles", {0, 1, 2}}}}}}}}}}}}};
    // Broken has one vertex but indices up to 2. The scene must still load, with the fault logged
    // and that mesh left empty.
    ASSERT_TRUE(h.load_scene_data("meshes", scene));
    auto* good = GameObject::find("Good")->get_component<MeshRenderer>();
    EXPECT_EQ(good->mesh.triangles.size(), 3u);
    // The bounds are in world space: the mesh reaches x = 2 and its object stands at x = 1, which
    // makes 3.
    EXPECT_EQ(good->bounds().max, (Vec3{3, 3, 0}));
    EXPECT_TRUE(h.logged("has no vertex"));
    EXPECT_TRUE(GameObject::find("Broken")->get_component<MeshRenderer>()->mesh.vertices.empty());
}
