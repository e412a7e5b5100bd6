/*
 * Checks what the overlay GUI and the camera's image effect send to the backend. The fixture puts
 * a RecordingBackend into the render system, so a test steps a frame or calls the Gui directly and
 * then reads the recorded rectangles, clips, batches and targets. The recordings pile up over
 * frames, so a test that compares two frames has to clear them in between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Gui.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"
#include "tests/engine/render/RecordingBackend.h"

using namespace engine;

namespace {

// Draws a scrolled list in the overlay pass.
class ScrollPanel : public Component {
  public:
    // The first rectangle is given in the scrolled content's coordinates, the second in screen
    // coordinates again. Drawing both shows that ending the view undoes its offset as well as its
    // clip.
    void on_overlay_gui() override {
        Gui& gui = Engine::current().service<RenderSystem>().gui();
        gui.begin_scroll_view({100, 100, 200, 100}, {400, 300}, scroll);
        gui.rect({0, 0, 10, 10}, Color::white());
        gui.end_scroll_view();
        gui.rect({0, 0, 5, 5}, Color::white());
    }
    // The y value is deliberately out of range. The furthest scroll is content minus view, 300 -
    // 100 = 200, and begin_scroll_view writes that back here; x may go up to 400 - 200 = 200, so
    // 50 stays.
    Vec2 scroll{50, 1000};
};

struct Fixture {
    engine::testing::Harness h;
    RecordingBackend* backend = nullptr;
    Fixture() {
        auto owned = std::make_unique<RecordingBackend>();
        // The raw pointer has to be taken before the move empties the owner. The render system
        // owns the backend from then on, so the pointer is good only while the harness keeps it
        // installed.
        backend = owned.get();
        h.engine().service<RenderSystem>().set_backend(std::move(owned));
    }
};

}  // namespace

TEST(Gui, ScrollViewClampsOffsetsAndClipsItsContent) {
    Fixture f;
    auto* panel = GameObject::create("Panel")->add_component<ScrollPanel>();
    f.h.step();
    EXPECT_EQ(panel->scroll, (Vec2{50, 200})) << "scrolled no further than the content";
    ASSERT_EQ(f.backend->textures.size(), 2u);
    // Scrolled to the bottom: the content's bottom-left is at the view's bottom-left, 50 px left.
    EXPECT_EQ(f.backend->textures[0], (ScreenRect{50, 100, 10, 10}));
    EXPECT_EQ(f.backend->textures[1], (ScreenRect{0, 0, 5, 5})) << "outside the view again";
    // One clip is set on entering the view and an empty one on leaving it.
    ASSERT_EQ(f.backend->clips.size(), 2u);
    EXPECT_EQ(f.backend->clips[0], (ScreenRect{100, 100, 200, 100}));
    EXPECT_FALSE(f.backend->clips[1].has_value());
}

TEST(Gui, LabelsWrapToTheirWidthAndMeasureAgrees) {
    Fixture f;
    Gui& gui = f.h.engine().service<RenderSystem>().gui();
    Vec2 one_line = gui.measure("hello", 20);
    ASSERT_GT(one_line.x, 0);
    // One and a half words of width leave no room for two words on a line, so three words need
    // three lines.
    Vec2 wrapped = gui.measure("hello hello hello", 20, one_line.x * 1.5f);
    EXPECT_NEAR(wrapped.y, one_line.y * 3, 0.5f);
    EXPECT_LE(wrapped.x, one_line.x * 1.5f);
    // The colour tags must add no width, or the wrapping would differ from that of the plain text
    // measured above.
    float height =
        gui.label({0, 0, one_line.x * 1.5f, 200}, "hello <color=#FF0000FF>hello</color> hello", 20);
    EXPECT_NEAR(height, wrapped.y, 0.5f);
    EXPECT_EQ(f.backend->textures.size(), 3u) << "one texture per line piece";
    EXPECT_GT(gui.measure("\xE6\xB5\xB7\xE6\xB4\x8B", 20).x, 0) << "CJK text has width";
}

TEST(ImageEffect, CameraDrawsThroughTheGridOnlyWhileTheEffectIsOn) {
    Fixture f;
    auto* cam_object = GameObject::create("Camera");
    cam_object->add_component<Camera>();
    auto* effect = cam_object->add_component<ImageEffect>();
    effect->grid_columns = 4;
    effect->grid_rows = 2;
    f.h.step();
    ASSERT_EQ(f.backend->batches.size(), 1u);
    const auto& grid = f.backend->batches[0];
    // A grid of 4 by 2 cells has 5 * 3 = 15 points, and two triangles per cell give 4 * 2 * 6 = 48
    // indices.
    EXPECT_EQ(grid.vertices.size(), 15u);
    EXPECT_EQ(grid.indices.size(), 48u);
    // Undisplaced, each grid point samples the picture where it stands (v counted from the top).
    for (const Vertex& v : grid.vertices) {
        EXPECT_NEAR(v.uv.x, v.position.x / 1280, 1e-5f);
        EXPECT_NEAR(v.uv.y, 1 - v.position.y / 720, 1e-5f);
    }
    EXPECT_NE(grid.texture, kNoTexture);

    f.backend->batches.clear();
    f.backend->targets.clear();
    effect->set_enabled(false);
    f.h.step();
    EXPECT_TRUE(f.backend->batches.empty()) << "passes through: no grid";
    for (TextureId t : f.backend->targets) EXPECT_EQ(t, kNoTexture);
}

TEST(ImageEffect, NamedParametersKeepTheirValues) {
    engine::testing::Harness h;
    auto* effect = GameObject::create("Camera")->add_component<ImageEffect>();
    effect->set_float("_waveWidth", 0.3f);
    effect->set_vector("_startPos", {0.5f, 0.25f, 0, 1});
    EXPECT_FLOAT_EQ(effect->get_float("_waveWidth"), 0.3f);
    EXPECT_FLOAT_EQ(effect->get_float("_missing", 7), 7);
    EXPECT_FLOAT_EQ(effect->get_vector("_startPos")[1], 0.25f);
}
