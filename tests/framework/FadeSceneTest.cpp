/*
 * Checks the white full-screen fade by its alpha over game time and by what it draws. FadeOut runs
 * from clear to white and FadeIn from white to clear, each in a third of a second and from its own
 * fixed start, whatever the alpha was before. Both act on the single object returned by
 * FadeScene::Fade(), which is kept across scene loads.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/testing/Harness.h"
#include "framework/behaviours/FadeScene.h"
#include "tests/engine/render/RecordingBackend.h"

using dinosea::FadeScene;
using engine::testing::Harness;

TEST(FadeScene, FadesTakeAThirdOfASecondAndRestartFromTheirFixedStart) {
    Harness h;
    FadeScene::FadeOut();
    // Half of the fade, with a tolerance because time advances in whole frames. The second 0.17 s
    // makes 0.34 s, just past the end.
    h.run_for(0.17f);
    EXPECT_NEAR(FadeScene::Fade().alpha(), 0.5f, 0.06f);
    h.run_for(0.17f);
    EXPECT_FLOAT_EQ(FadeScene::Fade().alpha(), 1.0f);
    h.run_for(0.2f);
    FadeScene::FadeOut();  // already white: drops to clear and fades back
    EXPECT_FLOAT_EQ(FadeScene::Fade().alpha(), 0.0f);
    h.run_for(0.34f);
    EXPECT_FLOAT_EQ(FadeScene::Fade().alpha(), 1.0f);
    FadeScene::FadeIn();
    h.run_for(0.34f);
    EXPECT_FLOAT_EQ(FadeScene::Fade().alpha(), 0.0f);
    FadeScene::FadeIn();  // while clear: a white flash that fades away
    h.step();
    EXPECT_GT(FadeScene::Fade().alpha(), 0.9f);
}

TEST(FadeScene, StandsStillWhileTheGameIsPausedAndOutlivesSceneChanges) {
    Harness h;
    h.load_scene_data("one", {{"objects", nlohmann::json::array()}});
    FadeScene::FadeOut();
    h.run_for(0.1f);
    float reached = FadeScene::Fade().alpha();
    // A scale of 0 stops game time, so a full second leaves the alpha alone. After resuming, 0.1 s
    // + 0.3 s exceeds the third of a second and the fade completes.
    engine::Time::set_scale(0);
    h.run_for(1.0f);
    EXPECT_FLOAT_EQ(FadeScene::Fade().alpha(), reached);
    engine::Time::set_scale(1);
    h.run_for(0.3f);
    FadeScene* fade = &FadeScene::Fade();
    h.load_scene_data("two", {{"objects", nlohmann::json::array()}});
    h.step();
    EXPECT_EQ(&FadeScene::Fade(), fade);
    EXPECT_FLOAT_EQ(fade->alpha(), 1.0f) << "a white screen stays white until a fade in";
}

TEST(FadeScene, DrawsOneWhiteTextureOverTheWholeScreen) {
    Harness h;
    auto& render = h.engine().service<engine::RenderSystem>();
    auto backend = std::make_unique<RecordingBackend>();
    // The raw pointer is taken before the move, since the render system owns the backend
    // afterwards.
    RecordingBackend* recorded = backend.get();
    render.set_backend(std::move(backend));
    // FadeIn starts from white, so there is something to draw in the very first frame.
    FadeScene::FadeIn();
    h.step();
    ASSERT_EQ(recorded->textures.size(), 1u);
    engine::PixelSize screen = render.screen_size();
    const engine::ScreenRect& r = recorded->textures[0];
    EXPECT_EQ(r.x, 0);
    EXPECT_EQ(r.y, 0);
    EXPECT_EQ(r.width, static_cast<float>(screen.width));
    EXPECT_EQ(r.height, static_cast<float>(screen.height));
}
