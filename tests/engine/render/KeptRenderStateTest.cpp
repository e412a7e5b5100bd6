// What the render system keeps from frame to frame (the renderers in the scene, where each one
// is, the sprites it draws) must follow every change made between frames.
#include <gtest/gtest.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "support/DemoScene.h"

using namespace engine;

namespace {

// The harness member is built before the constructor body runs, so the body can already create
// objects and register sprites through it. A test therefore starts with a camera at z -10 and a
// 100 pixel sprite called square, and adds its own renderers.
class KeptRenderStateTest : public ::testing::Test {
  protected:
    KeptRenderStateTest() {
        auto* cam = GameObject::create("Camera");
        cam->transform().set_position({0, 0, -10});
        cam->add_component<Camera>();
        add_square("square", 100);
    }

    // A square sprite one unit wide per 100 pixels.
    void add_square(const std::string& name, int pixels) {
        // The cast comes first so that the whole product is worked out in size_t and not in int. A
        // 100 pixel square needs 100 * 100 * 4 = 40000 bytes, and 255 in each makes it opaque
        // white.
        Image image{pixels, pixels,
                    std::vector<std::uint8_t>(static_cast<std::size_t>(pixels) * pixels * 4, 255)};
        render().sprites().add(name, image, 100);
    }

    // The name goes to the object only; the sprite is square until a test changes it. The parent
    // is given at creation, before the position is set.
    SpriteRenderer* make_sprite(const std::string& name, Vec3 at, GameObject* parent = nullptr) {
        auto* g = GameObject::create(name, parent);
        g->transform().set_position(at);
        auto* r = g->add_component<SpriteRenderer>();
        r->sprite = "square";
        return r;
    }

    RenderSystem& render() { return h.engine().service<RenderSystem>(); }
    int drawn_next_frame() {
        h.step();
        return render().renderers_drawn();
    }

    engine::testing::Harness h{test_support::demo_options()};  // for its DemoDino skeleton
};

// Compares x and y only, so a difference in depth goes unnoticed.
void expect_same_box(const Bounds& a, const Bounds& b, const char* what) {
    EXPECT_NEAR(a.min.x, b.min.x, 1e-4f) << what;
    EXPECT_NEAR(a.min.y, b.min.y, 1e-4f) << what;
    EXPECT_NEAR(a.max.x, b.max.x, 1e-4f) << what;
    EXPECT_NEAR(a.max.y, b.max.y, 1e-4f) << what;
}

Bounds shifted(Bounds b, Vec3 by) {
    return {b.min + by, b.max + by};
}

}  // namespace

TEST_F(KeptRenderStateTest, RenderersAddedToggledAndRemovedMidSceneCountFromTheNextFrame) {
    make_sprite("first", {0, 0, 0});
    EXPECT_EQ(drawn_next_frame(), 1);

    SpriteRenderer* second = make_sprite("second", {1, 0, 0});
    EXPECT_EQ(drawn_next_frame(), 2) << "added";
    // Disabling the component and, further down, deactivating its object are two separate ways out
    // of the drawn set, and each is undone by its own reverse call.
    second->set_enabled(false);
    EXPECT_EQ(drawn_next_frame(), 1) << "disabled";
    EXPECT_FALSE(second->is_visible());
    second->set_enabled(true);
    EXPECT_EQ(drawn_next_frame(), 2) << "enabled again";
    second->game_object().set_active(false);
    EXPECT_EQ(drawn_next_frame(), 1) << "its object deactivated";
    second->game_object().set_active(true);
    EXPECT_EQ(drawn_next_frame(), 2) << "its object active again";

    // Sprites and skeletons share one count, so two sprites and this skeleton make 3.
    auto* dino = GameObject::create("Dino")->add_component<SkeletonAnimation>();
    ASSERT_TRUE(dino->set_skeleton("DemoDino"));
    EXPECT_EQ(drawn_next_frame(), 3) << "a skeleton added";

    // Only the component goes here, while the next call removes a whole object. The first sprite
    // is what remains, hence the final 1.
    GameObject::destroy_now(second);
    EXPECT_EQ(drawn_next_frame(), 2) << "a sprite renderer removed";
    GameObject::destroy_now(&dino->game_object());
    EXPECT_EQ(drawn_next_frame(), 1) << "the skeleton's object removed";
}

TEST_F(KeptRenderStateTest, SpriteBoundsFollowTheObjectItsParentsAndItsSprite) {
    auto* parent = GameObject::create("parent");
    SpriteRenderer* sprite = make_sprite("child", {0, 0, 0}, parent);
    h.step();
    EXPECT_TRUE(sprite->is_visible());
    expect_same_box(sprite->bounds(), Bounds::around({0, 0, 0}, {0.5f, 0.5f, 0}), "at start");

    // Only the parent moves, so the child's kept bounds have to notice a change higher up the
    // hierarchy.
    parent->transform().set_position({50, 0, 0});
    h.step();
    EXPECT_FALSE(sprite->is_visible()) << "culled where its parent took it";
    expect_same_box(sprite->bounds(), Bounds::around({50, 0, 0}, {0.5f, 0.5f, 0}), "moved");

    parent->transform().set_position({0, 0, 0});
    // Doubling x turns the half width of 0.5 into 1 and leaves the half height at 0.5.
    sprite->transform().set_local_scale({2, 1, 1});
    h.step();
    EXPECT_TRUE(sprite->is_visible());
    expect_same_box(sprite->bounds(), Bounds::around({0, 0, 0}, {1, 0.5f, 0}), "scaled");

    // 400 pixels at 100 per unit are 4 units, a half size of 2, which the x scale of 2 still in
    // force widens to 4. No frame is stepped before the check, so bounds() itself must see the new
    // sprite.
    add_square("wide", 400);
    sprite->sprite = "wide";
    expect_same_box(sprite->bounds(), Bounds::around({0, 0, 0}, {4, 2, 0}), "another sprite");

    // The renderer's sprite name stays the same, so comparing names would not reveal this change.
    // The half size is now 1, and the x scale makes the box 2 by 1 in half extents.
    add_square("wide", 200);  // the same name drawn anew at another size
    expect_same_box(sprite->bounds(), Bounds::around({0, 0, 0}, {2, 1, 0}), "sprite replaced");
    EXPECT_EQ(sprite->current_sprite()->pixels.width, 200);
}

TEST_F(KeptRenderStateTest, SkeletonBoundsFollowItsPoseItsObjectAndItsAnimation) {
    // Two skeletons posed alike; only the first is moved, so the second shows where the first
    // would be if it had not moved.
    SkeletonAnimation* moved = nullptr;
    SkeletonAnimation* still = nullptr;
    // Looping over the addresses of the two pointers lets the body assign both locals.
    for (SkeletonAnimation** a : {&moved, &still}) {
        *a = GameObject::create("Dino")->add_component<SkeletonAnimation>();
        ASSERT_TRUE((*a)->set_skeleton("DemoDino"));
        ASSERT_TRUE((*a)->set_animation(0, "walk", true));
    }
    auto* moved_renderer = moved->game_object().get_component<SkeletonRenderer>();
    auto* still_renderer = still->game_object().get_component<SkeletonRenderer>();
    h.step();
    Bounds before = still_renderer->bounds();
    expect_same_box(moved_renderer->bounds(), before, "alike");

    h.step(5);
    Bounds walked = still_renderer->bounds();
    // If the pose stood still, the comparison after this one would not show that kept bounds are
    // renewed. Width plus height serves as one measure of the box.
    EXPECT_NE(walked.max.x - walked.min.x + walked.max.y - walked.min.y,
              before.max.x - before.min.x + before.max.y - before.min.y)
        << "the walk changes the pose";
    expect_same_box(moved_renderer->bounds(), walked, "walked alike");

    const Vec3 offset{3, -1, 0};
    moved->transform().set_position(offset);
    // No frame runs between the move and this check, so the bounds must follow the object at once.
    expect_same_box(moved_renderer->bounds(), shifted(still_renderer->bounds(), offset), "moved");

    // Both switch clips together, which keeps the unmoved skeleton a valid reference for the moved
    // one.
    for (SkeletonAnimation* a : {moved, still}) a->set_animation(0, "jump", true);
    expect_same_box(moved_renderer->bounds(), shifted(still_renderer->bounds(), offset),
                    "another clip, within the frame");
    h.step(3);
    expect_same_box(moved_renderer->bounds(), shifted(still_renderer->bounds(), offset),
                    "another clip, later");

    // Removes the animation component alone. The object and its renderer stay, so moved_renderer
    // can still be asked for its bounds.
    GameObject::destroy_now(moved);
    expect_same_box(moved_renderer->bounds(), Bounds::around({3, -1, 0}, {0, 0, 0}),
                    "no animation left: a point at the object");
}
