/*
 * Draws the demo skeleton through a backend that records what it is told to draw, then compares
 * the recordings with the skeleton's pose and tint. The fixture gives the render system a
 * RecordingBackend, keeps a raw pointer to it and sets up a camera and one skeleton. next_frame
 * empties the recording before it steps the engine, so its result holds one frame's drawing, and
 * moved_between measures how far corners travelled between two such frames. The culling test reads
 * bounds from the renderer and needs no recording.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/testing/Harness.h"
#include "support/DemoScene.h"

namespace {

using engine::GameObject;
using engine::Vertex;

// Keeps the corners of every picture the last frame drew, as triangles or as a texture copy,
// and which textures they came from.
class RecordingBackend : public engine::NullBackend {
  public:
    std::vector<std::vector<Vertex>> batches;
    std::vector<engine::TextureId> batch_textures;
    void draw_triangles(engine::TextureId texture, std::span<const Vertex> vertices,
                        std::span<const int> indices) override {
        // A span does not own its data, so the corners are copied. The indices are not kept: the
        // tests need where corners are, not how they join.
        batches.emplace_back(vertices.begin(), vertices.end());
        batch_textures.push_back(texture);
        NullBackend::draw_triangles(texture, vertices, indices);
    }
    void draw_texture(engine::TextureId texture, const engine::ScreenRect& d, engine::Color tint,
                      engine::UvRect uv) override {
        // Goes round the rectangle in a fixed order, so the same index means the same corner in
        // two frames; texture coordinates are left at their default.
        batches.push_back({{{d.x, d.y}, tint, {}},
                           {{d.x + d.width, d.y}, tint, {}},
                           {{d.x + d.width, d.y + d.height}, tint, {}},
                           {{d.x, d.y + d.height}, tint, {}}});
        batch_textures.push_back(texture);
        NullBackend::draw_texture(texture, d, tint, uv);
    }
};

class SkeletonRendererTest : public ::testing::Test {
  protected:
    SkeletonRendererTest() {
        auto owned = std::make_unique<RecordingBackend>();
        // Taken before the move below, which empties owned; the render system then owns the
        // backend and this pointer only watches it.
        backend = owned.get();
        h.engine().service<engine::RenderSystem>().set_backend(std::move(owned));
        auto* cam = GameObject::create("Camera");
        cam->transform().set_position({0, 0, -10});
        cam->add_component<engine::Camera>();
        dino = GameObject::create("Dino")->add_component<engine::SkeletonAnimation>();
        dino->set_skeleton("DemoDino");
    }

    // The drawn frame's vertices, after one more frame.
    std::vector<std::vector<Vertex>> next_frame() {
        backend->batches.clear();
        backend->batch_textures.clear();
        h.step();
        return backend->batches;
    }

    engine::testing::Harness h{test_support::demo_options()};
    RecordingBackend* backend = nullptr;
    engine::SkeletonAnimation* dino = nullptr;
};

float moved_between(const std::vector<std::vector<Vertex>>& a,
                    const std::vector<std::vector<Vertex>>& b) {
    float most = 0;
    // Only batches and corners present in both frames are compared, so an empty recording yields 0
    // and fails a check for movement.
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (std::size_t v = 0; v < a[i].size() && v < b[i].size(); ++v)
            most = std::max(most, engine::Vec2::distance(a[i][v].position, b[i][v].position));
    return most;
}

TEST_F(SkeletonRendererTest, DrawsEveryPartTintedAndMovingWithItsClip) {
    // The fixture added just a SkeletonAnimation, so the renderer must have come along with it.
    ASSERT_TRUE(dino->game_object().get_component<engine::SkeletonRenderer>());
    dino->color = {1, 1, 1, 0.5f};
    dino->sorting_order = 7;
    auto first = next_frame();
    ASSERT_EQ(first.size(), dino->skeleton()->parts().size());
    for (const auto& batch : first) {
        ASSERT_FALSE(batch.empty());
        EXPECT_FLOAT_EQ(batch[0].color.a, 0.5f);
    }
    auto& sprites = h.engine().service<engine::RenderSystem>().sprites();
    // Batches are expected in pose order, and a pose entry names its part by index, so the lookup
    // goes through pose()[i].part instead of taking i as the part.
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(backend->batch_textures[i],
                  sprites.get(dino->skeleton()->parts()[dino->pose()[i].part].sprite).texture)
            << "part " << i << " is drawn with its sprite";
    EXPECT_EQ(h.count_logged(engine::LogKind::Warning), 0u) << "every part's sprite is packaged";
    EXPECT_EQ(dino->game_object().get_component<engine::SkeletonRenderer>()->sorting_order(), 7);
    // Each clip moves the drawing visibly (a pixel or more) within a few frames.
    for (const char* clip : {"idle", "walk", "swim", "jump", "happy"}) {
        dino->set_animation(0, clip, true);
        auto start = next_frame();
        // The largest shift from the start frame counts, because a looping clip can be back near
        // its start at the last of the 20 frames.
        float most = 0;
        for (int i = 0; i < 20; ++i) most = std::max(most, moved_between(start, next_frame()));
        EXPECT_GT(most, 1.0f) << clip;
    }
}

}  // namespace

namespace {

// Culling tries the cheap outer box first, so it must hold the drawing on a turned, stretched
// object in every clip.
TEST_F(SkeletonRendererTest, TheOuterBoxHoldsTheDrawingOfATurnedStretchedSkeleton) {
    auto& t = dino->game_object().transform();
    t.set_rotation(30);
    t.set_local_scale({2, 0.5f, 1});
    auto* renderer = dino->game_object().get_component<engine::SkeletonRenderer>();
    for (const char* clip : {"idle", "walk", "swim", "jump", "happy"}) {
        dino->set_animation(0, clip, true);
        for (int frame = 0; frame < 30; ++frame) {
            h.step();
            // Moved after the step, so both boxes have to follow the transform as it stands now;
            // frame 10, for example, puts the skeleton at (1, -0.5).
            t.set_position({frame * 0.1f, -frame * 0.05f, 0});
            engine::Bounds drawn = renderer->bounds();
            engine::Bounds outer = *renderer->outer_bounds();
            for (int axis = 0; axis < 2; ++axis) {
                auto lo = [&](const engine::Bounds& b) { return axis ? b.min.y : b.min.x; };
                auto hi = [&](const engine::Bounds& b) { return axis ? b.max.y : b.max.x; };
                EXPECT_LE(lo(outer), lo(drawn) + 1e-4f) << clip << " frame " << frame;
                EXPECT_GE(hi(outer), hi(drawn) - 1e-4f) << clip << " frame " << frame;
            }
        }
    }
}

}  // namespace
