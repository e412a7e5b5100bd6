#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"

namespace {

using engine::GameObject;
using engine::Vertex;

// Keeps the vertices of every triangle batch of the last frame.
class RecordingBackend : public engine::NullBackend {
  public:
    std::vector<std::vector<Vertex>> batches;
    void draw_triangles(engine::TextureId texture, std::span<const Vertex> vertices,
                        std::span<const int> indices) override {
        batches.emplace_back(vertices.begin(), vertices.end());
        NullBackend::draw_triangles(texture, vertices, indices);
    }
};

class SkeletonRendererTest : public ::testing::Test {
  protected:
    SkeletonRendererTest() {
        auto owned = std::make_unique<RecordingBackend>();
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
        h.step();
        return backend->batches;
    }

    engine::testing::Harness h;
    RecordingBackend* backend = nullptr;
    engine::SkeletonAnimation* dino = nullptr;
};

float moved_between(const std::vector<std::vector<Vertex>>& a,
                    const std::vector<std::vector<Vertex>>& b) {
    float most = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        for (std::size_t v = 0; v < a[i].size() && v < b[i].size(); ++v)
            most = std::max(most, engine::Vec2::distance(a[i][v].position, b[i][v].position));
    return most;
}

TEST_F(SkeletonRendererTest, DrawsEveryPartTintedAndMovingWithItsClip) {
    ASSERT_TRUE(dino->game_object().get_component<engine::SkeletonRenderer>());
    dino->color = {1, 1, 1, 0.5f};
    dino->sorting_order = 7;
    auto first = next_frame();
    ASSERT_EQ(first.size(), dino->skeleton()->parts().size());
    for (const auto& batch : first) {
        ASSERT_FALSE(batch.empty());
        EXPECT_FLOAT_EQ(batch[0].color.a, 0.5f);
    }
    EXPECT_EQ(dino->game_object().get_component<engine::SkeletonRenderer>()->sorting_order(), 7);
    // Each clip moves the drawing visibly (a pixel or more) within a few frames.
    for (const char* clip : {"idle", "walk", "swim", "jump", "happy"}) {
        dino->set_animation(0, clip, true);
        auto start = next_frame();
        float most = 0;
        for (int i = 0; i < 20; ++i) most = std::max(most, moved_between(start, next_frame()));
        EXPECT_GT(most, 1.0f) << clip;
    }
}

}  // namespace
