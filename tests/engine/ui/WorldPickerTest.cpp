/*
 * Taps on world objects are sent through the same listeners as widgets, and the tests check which
 * object hears them. Objects are stacked at one screen point, so depth, sorting order and
 * visibility decide the winner. The listeners share one record, so an unwanted second receiver
 * would show up in it too.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::GameObject;
using ui_test::Heard;

// An orthographic main camera 10 units tall over the world: one world unit is 72 pixels.
class WorldPickerTest : public ui_test::UiFixture {
  protected:
    WorldPickerTest() {
        auto* cam = GameObject::create("Main Camera");
        cam->set_tag("MainCamera");
        cam->transform().set_position({0, 0, -10});
        camera = cam->add_component<engine::Camera>();
        // Layer 5 holds the UI, so the world camera leaves it out.
        camera->culling_mask = ~(1 << 5);
    }

    // Things start at x = y = 0 with a 2 x 2 collider, so they overlap in the screen's middle and
    // differ only in z, sorting order and trigger flag.
    GameObject* thing(const std::string& name, float z, int sorting_order = 0,
                      bool trigger = false) {
        auto* g = GameObject::create(name);
        g->transform().set_position({0, 0, z});
        auto* box = g->add_component<engine::BoxCollider>();
        box->set_size({2, 2});
        box->set_trigger(trigger);
        g->add_component<engine::SpriteRenderer>()->set_sorting_order(sorting_order);
        listen(*g);
        return g;
    }

    void tap_world() {
        h.step(3);  // colliders join the world at the next physics step
        // Events are cleared after the waiting frames, so the record holds this tap alone.
        heard.clear();
        tap({0, 0});
    }
    Heard clicked(const std::string& name) {
        return {name + " down", name + " up", name + " click"};
    }

    engine::Camera* camera;
};

TEST_F(WorldPickerTest, TheObjectNearestTheCameraThenDrawnOnTopWins) {
    // The camera is at z = -10, so the fish is 10 units away and the backdrop 15. Distance counts
    // before the backdrop's higher sorting order.
    GameObject* backdrop = thing("Backdrop", 5, 10);
    GameObject* fish = thing("Fish", 0, 0, true);  // a trigger is tappable too
    tap_world();
    EXPECT_EQ(heard, clicked("Fish"));

    fish->transform().set_position({0, 0, 5});  // same depth: the higher sorting order wins
    tap_world();
    EXPECT_EQ(heard, clicked("Backdrop"));

    backdrop->get_component<engine::SpriteRenderer>()->set_sorting_order(0);  // full tie: later
    tap_world();
    EXPECT_EQ(heard, clicked("Fish"));
}

TEST_F(WorldPickerTest, DisabledCollidersHiddenObjectsAndUnseenLayersGetNoTaps) {
    thing("Seabed", 5);
    GameObject* bubble = thing("Bubble", 0);
    struct Case {
        const char* name;
        void (*change)(GameObject&);
    } cases[] = {
        {"collider off",
         [](GameObject& g) { g.get_component<engine::BoxCollider>()->set_enabled(false); }},
        {"hidden", [](GameObject& g) { g.set_active(false); }},
        {"layer out of view", [](GameObject& g) { g.set_layer(5); }},
    };
    // Each change takes the nearer bubble out of the picking, so the tap reaches the seabed behind
    // it. All three settings are then restored, which keeps the cases independent.
    for (const Case& c : cases) {
        c.change(*bubble);
        tap_world();
        EXPECT_EQ(heard, clicked("Seabed")) << c.name;
        bubble->set_active(true);
        bubble->set_layer(0);
        bubble->get_component<engine::BoxCollider>()->set_enabled(true);
    }
}

TEST_F(WorldPickerTest, APerspectiveCameraFindsEachColliderWhereItIsDrawn) {
    camera->orthographic = false;
    GameObject* far_fish = thing("Far fish", 10);
    GameObject* near_fish = thing("Near fish", -5);
    far_fish->transform().set_position({4, 0, 10});    // drawn at half the offset of z = 0
    near_fish->transform().set_position({-2, 0, -5});  // drawn at twice the offset
    h.step(3);
    for (GameObject* fish : {far_fish, near_fish}) {
        // The far fish at x = 4 appears where x = 2 would at z = 0, outside its real span of 3..5.
        // The near one at -2 appears at -4, outside -3..-1. Picking that ignored perspective would
        // miss both.
        engine::Vec3 drawn = camera->world_to_screen(fish->transform().position());
        heard.clear();
        input.inject_touch_down(0, {drawn.x, drawn.y});
        h.step();
        input.inject_touch_up(0, {drawn.x, drawn.y});
        h.step();
        EXPECT_EQ(heard, clicked(fish->name()));
    }
}

TEST_F(WorldPickerTest, AWidgetOverTheWorldTakesTheTouch) {
    thing("Fish", 0);
    // The button covers the screen's middle, right over the fish. Both listen, but only the button
    // may record anything.
    button("Pause", {0, 0});
    tap_world();
    EXPECT_EQ(heard, clicked("Pause"));
}

}  // namespace
