/*
 * The tests build widgets under the fixture's UI root, run frames through the harness and check
 * where things land in pixels, what is drawn and in what order. The fixture here swaps the render
 * backend for one that records each non-empty draw call's tint and clip, so drawing is judged from
 * that list. Layout tests instead ask the root and the widgets directly, mostly without running a
 * frame. Anything that depends on the camera, an anchor or drawing needs a step first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/LabelWidget.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TextureWidget.h"
#include "engine/ui/WidgetPanel.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::ScreenRect;
using engine::Vec2;

// Keeps the tint and the clip of every textured quad drawn.
class QuadRecorder : public engine::NullBackend {
  public:
    // One draw call as it was made. An empty clip means that no clipping was in force at that
    // moment.
    struct Quad {
        Color color;
        std::optional<ScreenRect> clip;
    };
    void set_clip(std::optional<ScreenRect> clip) override { clip_ = clip; }
    void draw_triangles(engine::TextureId texture, std::span<const engine::Vertex> vertices,
                        std::span<const int> indices) override {
        // The first vertex's colour stands for the whole call, which suits sprites of a single
        // tint. Calls without vertices leave no entry.
        if (!vertices.empty()) quads.push_back({vertices[0].color, clip_});
        NullBackend::draw_triangles(texture, vertices, indices);
    }
    std::vector<Quad> quads;

  private:
    // The clip from the latest set_clip call. It stays in force for later draws until another call
    // replaces or clears it, so each quad stores a copy.
    std::optional<ScreenRect> clip_;
};

class UiRootTest : public ui_test::UiFixture {
  protected:
    UiRootTest() {
        auto owned = std::make_unique<QuadRecorder>();
        // The raw pointer is taken before the move, since the render system owns the backend from
        // then on. It stays valid only while that system keeps this backend.
        recorder = owned.get();
        h.engine().service<engine::RenderSystem>().set_backend(std::move(owned));
    }

    // Adds a sprite under the given parent, or under the root when there is none. Tests give each
    // sprite its own tint so that it can be recognised in the recorded quads.
    engine::SpriteWidget* sprite(const std::string& name, Color color, int depth,
                                 GameObject* parent = nullptr) {
        auto* g = GameObject::create(name, parent ? parent : root_object);
        auto* s = g->add_component<engine::SpriteWidget>();
        s->sprite = "button_play";
        s->color = color;
        s->depth = depth;
        return s;
    }

    std::vector<float> drawn_reds() {
        // Clearing first leaves just the quads of the coming frame. The red channel serves as each
        // sprite's identity, in draw order.
        recorder->quads.clear();
        h.step();
        std::vector<float> reds;
        for (auto& q : recorder->quads) reds.push_back(q.color.r);
        return reds;
    }

    QuadRecorder* recorder;
};

TEST_F(UiRootTest, ContentIsLaidOutOnAThousandTwentyFourUnitWidth) {
    // 1280 pixels over 1024 units give 1.25 pixels per unit, and 720 / 1.25 gives the height of
    // 576 units. The corner (512, 288) therefore lands at 640 + 640 = 1280 and 360 + 360 = 720.
    EXPECT_FLOAT_EQ(root->pixel_scale(), 1.25f);
    EXPECT_FLOAT_EQ(root->virtual_size().y, 576);
    EXPECT_EQ(root->ui_to_screen({0, 0}), (Vec2{640, 360}));
    EXPECT_EQ(root->ui_to_screen({512, 288}), (Vec2{1280, 720}));
    EXPECT_EQ(root->screen_to_ui({0, 0}), (Vec2{-512, -288}));

    // A window without a width yet, or a nonsense virtual width, still maps to finite points.
    for (auto [screen_width, virtual_width] : {std::pair{0, 1024.0f}, std::pair{1280, 0.0f}}) {
        // A screen width of 0 would give a scale of 0, and a virtual width of 0 would give an
        // infinite one. Dividing by either must not leak into the mapped point.
        recorder->set_screen_size({screen_width, 720});
        root->virtual_width = virtual_width;
        Vec2 ui = root->screen_to_ui({100, 100});
        EXPECT_TRUE(std::isfinite(ui.x) && std::isfinite(ui.y))
            << screen_width << " " << virtual_width;
    }
    // The normal sizes come back because the widget checks below count on 1.25 pixels per unit.
    recorder->set_screen_size({1280, 720});
    root->virtual_width = 1024;

    auto* w = widget("W", {100, 0}, {40, 20});
    // Scaling doubles the 40 x 20 widget to 80 x 40 units around x = 100, so its left edge is at
    // 60 units, or 640 + 75 = 715 pixels.
    w->game_object().transform().set_local_scale({2, 2, 1});
    auto box = engine::enclosing_rect(w->screen_corners());
    EXPECT_FLOAT_EQ(box.x, 640 + 60 * 1.25f);
    EXPECT_FLOAT_EQ(box.width, 80 * 1.25f);
    EXPECT_FLOAT_EQ(box.height, 40 * 1.25f);
}

TEST_F(UiRootTest, ItsCameraSeesOnlyTheRootsLayerAndDrawsOverTheWorld) {
    engine::Camera* camera = root->camera();
    ASSERT_NE(camera, nullptr);
    // The fixture puts the root on layer 5, so that bit alone may be set.
    EXPECT_EQ(camera->culling_mask, 1 << 5);
    EXPECT_FALSE(camera->clear);
    EXPECT_GT(camera->depth, 0);
    h.step();
    // An orthographic size is half the visible height: 576 / 2 = 288 units. It is checked after a
    // frame has run.
    EXPECT_FLOAT_EQ(camera->size, 288);
}

TEST_F(UiRootTest, AddChildTakesTheRootsLayerAndResetsThePlacement) {
    auto* card = GameObject::create("Card");
    auto* face = GameObject::create("Face", card);
    // Position, rotation and scale all start away from their defaults, so each reset below is
    // really observed. The child shows that the layer reaches descendants too.
    card->transform().set_position({7, 8, 9});
    card->transform().set_local_rotation(30);
    card->transform().set_local_scale({3, 3, 1});
    root->add_child(*card);
    EXPECT_EQ(card->parent(), root_object);
    EXPECT_EQ(card->layer(), 5);
    EXPECT_EQ(face->layer(), 5);
    EXPECT_EQ(card->transform().local_position(), (engine::Vec3{0, 0, 0}));
    EXPECT_FLOAT_EQ(card->transform().local_rotation(), 0);
    EXPECT_EQ(card->transform().local_scale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(engine::UiRoot::find(), root);
}

TEST_F(UiRootTest, WidgetsDrawByDepthThenTreeOrderAndAHiddenRootDrawsNothing) {
    // A and C share depth 2, so creation order under the root decides between them. D would come
    // between B and A, but it is disabled and must leave no quad.
    sprite("A", {0.1f, 1, 1, 1}, 2);
    sprite("B", {0.2f, 1, 1, 1}, 0);
    sprite("C", {0.3f, 1, 1, 1}, 2);
    sprite("D", {0.4f, 1, 1, 1}, 1)->set_enabled(false);
    EXPECT_EQ(drawn_reds(), (std::vector<float>{0.2f, 0.1f, 0.3f}));
    root_object->set_active(false);
    EXPECT_TRUE(drawn_reds().empty());
}

TEST_F(UiRootTest, PanelsMultiplyAlphaAndClipWhatIsBelowThem) {
    auto* outer = GameObject::create("Outer", root_object);
    auto* outer_panel = outer->add_component<engine::WidgetPanel>();
    outer_panel->alpha = 0.5f;
    outer_panel->clip = true;
    outer_panel->clip_size = {400, 400};
    auto* inner = GameObject::create("Inner", outer);
    inner->transform().set_local_position({100, 0, 0});
    auto* inner_panel = inner->add_component<engine::WidgetPanel>();
    inner_panel->alpha = 0.5f;
    inner_panel->clip = true;
    inner_panel->clip_size = {400, 100};
    // The sprite's alpha is multiplied by both panels above it: 0.8 * 0.5 * 0.5 = 0.2.
    sprite("S", {1, 1, 1, 0.8f}, 0, inner);

    h.step();
    ASSERT_EQ(recorder->quads.size(), 1u);
    EXPECT_FLOAT_EQ(recorder->quads[0].color.a, 0.2f);
    ASSERT_TRUE(recorder->quads[0].clip.has_value());
    // The overlap of x -200..200 and -100..300, y -200..200 and -50..50, in pixels.
    EXPECT_EQ(*recorder->quads[0].clip, (ScreenRect{640 - 125, 360 - 62.5f, 375, 125}));
}

TEST_F(UiRootTest, AnchorsHoldEdgesAndCornersOnAnyScreenShape) {
    auto* corner = GameObject::create("Corner", root_object);
    auto* anchor = corner->add_component<engine::ScreenAnchor>();
    anchor->edge = engine::ScreenEdge::TopRight;
    // The offset is in UI units from the chosen edge: (512 - 50, 288 - 40) = (462, 248), which is
    // (1217.5, 670) in pixels.
    anchor->offset = {-50, -40};
    h.step();
    EXPECT_EQ(
        root->ui_to_screen({corner->transform().position().x, corner->transform().position().y}),
        (Vec2{1280 - 62.5f, 720 - 50}));

    // A taller screen: the same width in UI units, more of them in height.
    recorder->set_screen_size({1024, 1024});
    anchor->edge = engine::ScreenEdge::Bottom;
    anchor->offset = {0, 10};
    h.step();
    // At 1024 x 1024 the scale is 1 and the height is 1024 units, so the bottom edge is at -512
    // and the offset of 10 lifts the object to -502.
    EXPECT_EQ(corner->transform().local_position(), (engine::Vec3{0, -502, 0}));
}

TEST_F(UiRootTest, SpriteAndTextureWidgetsTakeTheirPicturesSizeWhenGivenNone) {
    auto* s = sprite("Play", Color::white(), 0);
    s->width = 0;
    s->height = 0;
    EXPECT_FLOAT_EQ(engine::enclosing_rect(s->screen_corners()).width, 128 * 1.25f);

    auto* t = GameObject::create("Photo", root_object)->add_component<engine::TextureWidget>();
    t->width = 0;
    // Only the width is left open. It comes from the 64 pixel wide image, while the set height of
    // 50 wins over the image's 32.
    t->height = 50;
    engine::Image image{64, 32, std::vector<std::uint8_t>(64 * 32 * 4, 255)};
    t->set_image(image);
    ScreenRect box = engine::enclosing_rect(t->screen_corners());
    EXPECT_FLOAT_EQ(box.width, 64 * 1.25f);
    EXPECT_FLOAT_EQ(box.height, 50 * 1.25f);

    // Its own texture is freed with it; one it was lent is not.
    std::size_t before = recorder->texture_count();
    GameObject::destroy_now(&t->game_object());
    EXPECT_EQ(recorder->texture_count(), before - 1);
    engine::TextureId lent = recorder->create_texture(image);
    auto* borrower =
        GameObject::create("Lent", root_object)->add_component<engine::TextureWidget>();
    borrower->set_texture(lent);
    GameObject::destroy_now(&borrower->game_object());
    // The lent texture still reports its size after its borrower is gone, so the caller remains
    // its owner.
    EXPECT_EQ(recorder->texture_size(lent).width, 64);
}

TEST_F(UiRootTest, ALabelWithNoWidthFitsItsText) {
    auto* label = GameObject::create("Title", root_object)->add_component<engine::LabelWidget>();
    // With a width of 0 the box is measured from the text, so changing the text alone has to
    // change the box. The widths are compared with each other, not with a fixed number.
    label->width = 0;
    label->text = "Choose a level";
    float short_width = engine::enclosing_rect(label->screen_corners()).width;
    label->text = "Choose a level, then press play";
    EXPECT_GT(engine::enclosing_rect(label->screen_corners()).width, short_width);
    h.step();  // drawn through the overlay without trouble
}

}  // namespace
