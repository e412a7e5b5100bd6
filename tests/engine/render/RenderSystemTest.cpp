/*
 * Checks which renderers a frame draws, in what order, and when objects learn that they became
 * visible or invisible. Probe renderers and listeners append to one shared event list, so a test
 * steps the harness and compares the list with the exact sequence it expects. The list outlives a
 * single test and must be emptied before each use; the fixture does so in SetUp, and the test
 * without the fixture does it itself. The last two tests look at the backend's counters and at
 * colour arithmetic instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/NullBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// One list for renderers and listeners keeps the order between notifications and draws, which
// separate lists would lose.
std::vector<std::string> g_events;

// A unit square that notes when it is drawn.
class ProbeRenderer : public Renderer {
  public:
    Bounds bounds() const override {
        return Bounds::around(transform().position(), {0.5f, 0.5f, 0});
    }
    // The rectangle starts at the lower corner of the bounds, so the drawn square covers just the
    // area used for culling.
    void draw(DrawContext& context) override {
        g_events.push_back("draw " + game_object().name());
        context.rect(bounds().min, {1, 1}, tint());
    }
};

// Records the notifications its object receives.
class VisibilityListener : public Component {
  public:
    void on_became_visible() override { g_events.push_back("visible " + game_object().name()); }
    void on_became_invisible() override { g_events.push_back("invisible " + game_object().name()); }
};

// Destroys its whole object as soon as it is seen.
class DestroyWhenSeen : public Component {
  public:
    // Removes the object, this component included, while the render system is still sending out
    // notifications.
    void on_became_visible() override { GameObject::destroy_now(&game_object()); }
};

GameObject* make_probe(const std::string& name, Vec3 at) {
    auto* g = GameObject::create(name);
    g->transform().set_position(at);
    g->add_component<ProbeRenderer>();
    g->add_component<VisibilityListener>();
    return g;
}

Camera* make_camera(bool orthographic) {
    auto* g = GameObject::create("Camera");
    g->transform().set_position({0, 0, -10});
    auto* cam = g->add_component<Camera>();
    cam->orthographic = orthographic;
    return cam;
}

class RenderSystemTest : public ::testing::Test {
  protected:
    void SetUp() override { g_events.clear(); }
    engine::testing::Harness h;
};

}  // namespace

TEST(RenderVisibility, VisibleOnTheFirstDrawnFrameNeverBefore) {
    // Runs for both projections. Each pass builds its own harness, so objects from the first
    // cannot show up in the second.
    for (bool orthographic : {true, false}) {
        engine::testing::Harness h;
        g_events.clear();
        make_camera(orthographic);
        make_probe("in", {0, 0, 0});
        make_probe("out", {100, 0, 0});
        EXPECT_TRUE(g_events.empty());
        h.step();
        // The notification comes before the first draw within the same frame, and the object 100
        // units away produces no event.
        EXPECT_EQ(g_events, (std::vector<std::string>{"visible in", "draw in"}));
    }
}

TEST_F(RenderSystemTest, InvisibleOnLeavingEveryCameraOrOnDeactivation) {
    make_camera(true);
    GameObject* a = make_probe("a", {0, 0, 0});
    GameObject* b = make_probe("b", {1, 0, 0});
    h.step();
    g_events.clear();

    a->transform().set_position({50, 0, 0});
    // A deactivated object must still be told that it became invisible, although it no longer
    // takes part in drawing.
    b->set_active(false);
    h.step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"invisible a", "invisible b"}));
    EXPECT_FALSE(a->get_component<ProbeRenderer>()->is_visible());

    g_events.clear();
    h.step();
    EXPECT_TRUE(g_events.empty()) << "no repeated notifications";

    a->transform().set_position({0, 0, 0});
    h.step();
    EXPECT_EQ(g_events, (std::vector<std::string>{"visible a", "draw a"}));
}

TEST_F(RenderSystemTest, HandlerMayDestroyItsObjectWhileNotificationsGoOut) {
    make_camera(true);
    auto* doomed = GameObject::create("doomed");
    doomed->add_component<ProbeRenderer>();
    doomed->add_component<DestroyWhenSeen>();
    // Added after the destroying component, so the object is gone before this listener is told;
    // that is why the expected list has no entry for doomed.
    doomed->add_component<VisibilityListener>();
    make_probe("other", {0.5f, 0, 0});
    h.step(2);
    EXPECT_EQ(GameObject::find("doomed"), nullptr);
    // Over two frames the other object is notified once and drawn twice, so losing its neighbour
    // midway did not make it miss its turn.
    EXPECT_EQ(g_events, (std::vector<std::string>{"visible other", "draw other", "draw other"}));
}

TEST_F(RenderSystemTest, CullingMaskAndSecondCameraDecideVisibility) {
    Camera* world = make_camera(true);
    // The mask has one bit per layer. Bit 0 alone leaves out layer 5, until the second camera
    // below brings in bit 5.
    world->culling_mask = 1 << 0;
    GameObject* ui = make_probe("ui", {0, 0, 0});
    ui->set_layer(5);
    h.step();
    EXPECT_FALSE(ui->get_component<ProbeRenderer>()->is_visible());

    Camera* ui_camera = make_camera(true);
    ui_camera->culling_mask = 1 << 5;
    h.step();
    EXPECT_TRUE(ui->get_component<ProbeRenderer>()->is_visible());
}

TEST_F(RenderSystemTest, TransparentSpriteStillCountsAsVisible) {
    make_camera(true);
    auto* g = GameObject::create("ghost");
    auto* sprite = g->add_component<SpriteRenderer>();
    sprite->sprite = "no-such-sprite";
    sprite->set_color({1, 1, 1, 0});
    h.step();
    EXPECT_TRUE(sprite->is_visible());
}

TEST_F(RenderSystemTest, DrawsByLayerThenOrderThenFartherFirst) {
    make_camera(false);
    struct Item {
        const char* name;
        int layer, order;
        float z;
    };
    // Each item isolates one rule. The front layer comes last despite order -100, high-order beats
    // the depth of near, and with the camera at z -10 the item at z 3 is farther than the one at
    // -1 and so is drawn first.
    const Item items[] = {{"front-layer", 1, -100, 0},
                          {"high-order", 0, 5, 0},
                          {"near", 0, 0, -1},
                          {"far", 0, 0, 3},
                          {"low-order", 0, -502, 0}};
    for (const Item& it : items) {
        auto* r = make_probe(it.name, {0, 0, it.z})->get_component<ProbeRenderer>();
        r->set_sorting_layer(it.layer);
        r->set_sorting_order(it.order);
    }
    h.step();
    std::vector<std::string> draws;
    // Visibility notifications share the list and are filtered out; the 5 skips the length of the
    // prefix.
    for (const auto& e : g_events)
        if (e.rfind("draw ", 0) == 0) draws.push_back(e.substr(5));
    EXPECT_EQ(draws,
              (std::vector<std::string>{"low-order", "far", "near", "high-order", "front-layer"}));
}

TEST_F(RenderSystemTest, HeadlessFramesGoThroughTheNullBackend) {
    make_camera(true);
    make_probe("a", {0, 0, 0});
    h.step(2);
    auto& render = h.engine().service<RenderSystem>();
    EXPECT_FALSE(render.has_window());
    auto* null = dynamic_cast<NullBackend*>(&render.backend());
    ASSERT_NE(null, nullptr);
    EXPECT_EQ(null->last_frame().frames, 2);
    // Two frames have run, yet the count is 2 and not 4: rectangles are counted per frame, while
    // the frame number above keeps adding up.
    EXPECT_EQ(null->last_frame().rects, 2) << "the camera's background and the probe";
    EXPECT_EQ(render.renderers_drawn(), 1);
}

TEST(RenderColor, ChannelsClampAndMaterialMultiplies) {
    engine::testing::Harness h;
    auto* r = GameObject::create("r")->add_component<ProbeRenderer>();
    // Values outside 0 to 1 are cut off, so 2 and 255 become 1 and -1 becomes 0. The tint is then
    // colour times material per channel, for example 0.5 * 0.5 = 0.25 for green.
    r->set_color({2, 0.5f, -1, 255});
    EXPECT_EQ(r->color(), (Color{1, 0.5f, 0, 1}));
    r->set_material_color({0.5f, 0.5f, 0.5f, 0.5f});
    EXPECT_EQ(r->tint(), (Color{0.5f, 0.25f, 0, 0.5f}));
}
