/*
 * Checks a sprite that is filled from one fixed border up to a target object, like a gauge. Each
 * case places the target relative to the quad's centre, runs two frames, and then compares the
 * fill rate, the quad's moving edge and its texture coordinates. Geometry and texture must be cut
 * by the same share, or the picture would be squeezed instead of cropped.
 */
#include <gtest/gtest.h>

#include "engine/core/BuildPaths.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Harness.h"
#include "framework/behaviours/FillSprite.h"

using dinosea::FillSprite;
using engine::GameObject;
using engine::testing::Harness;
using Border = FillSprite::FixedBorder;

// The rate is the covered share measured from the fixed border. A target 0.25 above the centre
// gives 0.75 from the bottom but 0.25 from the top; beyond the quad's half size of 0.5 it is
// clamped to 0 or 1.
struct FillCase {
    Border border;
    engine::Vec2 target;  // from the quad's centre
    float rate;
};

class FillSpriteGauge : public ::testing::TestWithParam<FillCase> {};

// A 100-pixel crate: a 1 x 1 quad centred at (2, 1).
TEST_P(FillSpriteGauge, CutsTheQuadAtTheTargetAndKeepsTheFixedEdge) {
    const FillCase c = GetParam();
    Harness::Options o;
    // The crate texture comes from the test data folder, not from the game's own assets.
    o.assets_dir = engine::source_assets_dir().parent_path() / "tests/framework/data";
    Harness h(o);
    GameObject* gauge = GameObject::create("Gauge");
    gauge->transform().set_position({2, 1, 0});
    GameObject* target = GameObject::create("Target");
    target->transform().set_position({2 + c.target.x, 1 + c.target.y, 0});
    auto* fill = gauge->add_component<FillSprite>();
    fill->_FixedBorder = c.border;
    fill->_Tex = "river/crate";
    fill->_Pos = target;
    h.step(2);
    EXPECT_NEAR(fill->m_Rate, c.rate, 1e-4f);
    const engine::Mesh& mesh = gauge->get_component<engine::MeshRenderer>()->mesh;
    ASSERT_EQ(mesh.vertices.size(), 4u);
    // The moving edge sits at the clamped target, and the texture is cut in the same share.
    const float covered = c.rate - 0.5f;
    // Vertices run top left, bottom left, top right, bottom right. For Left and Bottom the moving
    // edge is at rate - 0.5, for Right and Top at its negative: Top at rate 0.25 puts the edge at
    // y = 0.25 and cuts the texture at 0.75. Each case checks one fixed corner, one moving corner
    // and one moving texture coordinate.
    switch (c.border) {
        case Border::Left:
            EXPECT_FLOAT_EQ(mesh.vertices[0].x, -0.5f);
            EXPECT_NEAR(mesh.vertices[2].x, covered, 1e-4f);
            EXPECT_NEAR(mesh.uv[3].x, c.rate, 1e-4f);
            break;
        case Border::Right:
            EXPECT_FLOAT_EQ(mesh.vertices[2].x, 0.5f);
            EXPECT_NEAR(mesh.vertices[1].x, -covered, 1e-4f);
            EXPECT_NEAR(mesh.uv[0].x, 1 - c.rate, 1e-4f);
            break;
        case Border::Top:
            EXPECT_FLOAT_EQ(mesh.vertices[0].y, 0.5f);
            EXPECT_NEAR(mesh.vertices[3].y, -covered, 1e-4f);
            EXPECT_NEAR(mesh.uv[1].y, 1 - c.rate, 1e-4f);
            break;
        case Border::Bottom:
            EXPECT_FLOAT_EQ(mesh.vertices[1].y, -0.5f);
            EXPECT_NEAR(mesh.vertices[2].y, covered, 1e-4f);
            EXPECT_NEAR(mesh.uv[0].y, c.rate, 1e-4f);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Borders, FillSpriteGauge,
    ::testing::Values(FillCase{Border::Left, {0, 0}, 0.5f}, FillCase{Border::Left, {5, 0}, 1},
                      FillCase{Border::Left, {-5, 0}, 0}, FillCase{Border::Right, {0, 0}, 0.5f},
                      FillCase{Border::Right, {-5, 0}, 1}, FillCase{Border::Right, {5, 0}, 0},
                      FillCase{Border::Top, {0, 0.25f}, 0.25f}, FillCase{Border::Top, {0, -5}, 1},
                      FillCase{Border::Top, {0, 5}, 0}, FillCase{Border::Bottom, {0, 0.25f}, 0.75f},
                      FillCase{Border::Bottom, {0, 5}, 1}, FillCase{Border::Bottom, {0, -5}, 0}));
