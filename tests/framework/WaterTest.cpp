/*
 * Checks the water surface as a row of nodes with heights and speeds, first alone and then with
 * floating bodies. The Pool tests build a still block in code: the constructor sets the fields, a
 * test may change more of them, and build() runs the physics step in which the water reads them,
 * so later changes to the layout come too late. They then read the node arrays directly. The River
 * tests load a scene with crates and a ball, let it run, and judge the water by positions,
 * recorded sounds, child objects and log lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/BuildPaths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Body.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "framework/behaviours/FloatingObject.h"
#include "framework/behaviours/Water.h"

using dinosea::FloatingObject;
using dinosea::Water;
using engine::GameObject;
using engine::testing::Harness;

namespace {

// Frames until `count` more physics steps have run.
void physics_steps(Harness& h, int count = 1) {
    // Counts physics steps instead of frames, so the result does not depend on how many steps a
    // frame holds. More than `count` may have run on return, and physics must be advancing for the
    // loop to end.
    const auto until = engine::Time::physics_step_count() + static_cast<std::uint64_t>(count);
    while (engine::Time::physics_step_count() < until) h.step();
}

// A still water block, built on its first step. The camera stands at `camera_x`.
struct Pool {
    Harness h;
    GameObject* camera = GameObject::create("Camera");
    GameObject* object = GameObject::create("Pool");
    Water* water = object->add_component<Water>();

    explicit Pool(int edges, float width, float camera_x = 0) {
        camera->set_tag("MainCamera");
        camera->transform().set_position({camera_x, 0, -10});
        camera->add_component<engine::Camera>()->orthographic = false;
        water->_EdgeCount = edges;
        water->_Size = {width, 4};
        water->_SplashRate = 0;
        water->_UseFloatingPhysics = false;
    }
    void build() { physics_steps(h); }
    // The largest distance of a node from its rest height, up or down. It is exactly 0 for
    // untouched water, which the idle wave cases compare against.
    float displacement() const {
        float most = 0;
        for (std::size_t i = 0; i < water->_NodeYs.size(); ++i)
            most = std::max(most, std::fabs(water->_NodeYs[i] - water->_Tops[i]));
        return most;
    }
};

}  // namespace

struct SplashCase {
    const char* what;
    float xpos;
    engine::Vec2 velocity;
    bool animation;
    float expect;  // change of the nearest node's speed
};

class WaterSplash : public ::testing::TestWithParam<SplashCase> {};

TEST_P(WaterSplash, PushesTheNearestNodeByTheClampedImpulse) {
    const SplashCase c = GetParam();
    Pool pool(10, 10);
    if (c.animation) pool.water->_Type = Water::Type::Animation;
    pool.build();
    // A copy, taken because the nodes may already have a speed. No step runs between it and the
    // second reading, so the splash has no time to spread and the other nodes must match exactly.
    const std::vector<float> before = pool.water->_Velocities;
    pool.water->Splash(c.xpos, c.velocity);
    // x = 1.2 lies nearest node 6 (x = 1).
    EXPECT_NEAR(pool.water->_Velocities[6] - before[6], c.expect, 1e-5f) << c.what;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (i != 6) {
            EXPECT_EQ(pool.water->_Velocities[i], before[i]) << c.what << " node " << i;
        }
}

// The 11 nodes stand 1 apart from x = -5, so 1.2 gives index 6.2 and node 6. Falling four times as
// fast as 5 would give -1.6 without the clamp, not -1.2. Sideways speed pushes the same way from
// left and right, and 5.5 lies past the end at 5, so it must not fall back on node 10.
INSTANTIATE_TEST_SUITE_P(
    Impulses, WaterSplash,
    ::testing::Values(SplashCase{"falling at 20", 1.2f, {0, -20}, false, -1.2f},
                      SplashCase{"falling at 5", 1.2f, {0, -5}, false, -0.4f},
                      SplashCase{"sideways at 40", 1.2f, {40, 0}, false, 0.3f},
                      SplashCase{"sideways left", 1.2f, {-40, 0}, false, 0.3f},
                      SplashCase{"beyond the last node", 5.5f, {0, -20}, false, 0},
                      SplashCase{"visual-only water", 1.2f, {0, -20}, true, 0}));

TEST(Water, NodeTiesRoundAwayFromZeroAtBothEnds) {
    Pool pool(10, 10);
    pool.build();
    // The index here is -4.5 + 5 = 0.5 and must become 1, while 9.5 below must become 10. Rounding
    // halves to even would pick node 0, and cutting off the fraction would pick 0 and 9.
    pool.water->Splash(-4.5f, {0, -20});  // halfway between nodes 0 and 1
    pool.water->Splash(4.5f, {0, -20});   // halfway between nodes 9 and 10
    EXPECT_FLOAT_EQ(pool.water->_Velocities[1], -1.2f);
    EXPECT_FLOAT_EQ(pool.water->_Velocities[10], -1.2f);
    pool.water->Splash(-5, {0, -20});
    pool.water->Splash(5, {0, -20});
    EXPECT_FLOAT_EQ(pool.water->_Velocities[0], -1.2f) << "both end nodes are inside";
}

struct WindowCase {
    int edges;
    float width;
    float camera_x;
    // First simulated node; `to` is one past the last, so equal values mean that no node is
    // simulated.
    int from;
    int to;
};

class WaterWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(WaterWindow, SimulatesOnlyTheNodesNearTheCamera) {
    const WindowCase c = GetParam();
    Pool pool(c.edges, c.width, c.camera_x);
    pool.build();
    physics_steps(pool.h);
    EXPECT_EQ(pool.water->NodeFrom(), c.from);
    EXPECT_EQ(pool.water->NodeTo(), c.to);
}

// The window reaches 100 units to either side of the camera. With 50 edges the last node is at x =
// 25, so a camera at 124 is 99 away and one at 126 is 101 away. With 999 edges node 0 is at
// -499.5: a camera at 0 gives -100 + 499.5 = 399.5, hence 400. At the right end the upper limit
// would be 1099 and is cut to the 1000 nodes there are.
INSTANTIATE_TEST_SUITE_P(
    Cameras, WaterWindow,
    ::testing::Values(WindowCase{50, 50, 0, 0, 51},    // fewer nodes than the window
                      WindowCase{50, 50, 124, 0, 51},  // still within reach of the end
                      WindowCase{50, 50, 126, 0, 0},   // beyond reach: frozen
                      WindowCase{50, 50, -126, 0, 0},
                      WindowCase{999, 999, 0, 400, 600},  // 399.5 and 599.5 round up
                      WindowCase{999, 999, -499.5f, 0, 100},
                      WindowCase{999, 999, 499.5f, 899, 1000}));

TEST(Water, AFrozenWaterKeepsItsShape) {
    Pool pool(50, 50, 500);
    pool.build();
    pool.water->Splash(0, {0, -20});
    // Copied after the splash, so what is tested is that the 20 steps do not carry the push into
    // the heights.
    const std::vector<float> heights = pool.water->_NodeYs;
    physics_steps(pool.h, 20);
    EXPECT_EQ(pool.water->_NodeYs, heights);
}

struct IdleCase {
    const char* what;
    int edges;
    int crests;
    float force;
    bool moves;
};

class WaterIdleWaves : public ::testing::TestWithParam<IdleCase> {};

TEST_P(WaterIdleWaves, RunOnlyWithCrestsForceAndEnoughNodes) {
    const IdleCase c = GetParam();
    // Keeps the nodes 0.2 apart whatever the count, so the case with few nodes differs from the
    // others in number and not in spacing.
    Pool pool(c.edges, static_cast<float>(c.edges) / 5);
    pool.water->_IdleWaveNum = c.crests;
    pool.water->_IdleWaveForce = c.force;
    pool.water->_IdleWavesSpeed = 10;
    pool.build();
    physics_steps(pool.h, 50);
    if (c.moves) {
        EXPECT_GT(pool.displacement(), 0.01f) << c.what;
    } else {
        EXPECT_EQ(pool.displacement(), 0) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Settings, WaterIdleWaves,
                         ::testing::Values(IdleCase{"three crests", 99, 3, 0.02f, true},
                                           IdleCase{"no crests", 99, 0, 0.02f, false},
                                           IdleCase{"no force", 99, 3, 0, false},
                                           IdleCase{"too few nodes", 28, 3, 0.02f, false}));

struct ShortCase {
    int edges;
    bool builds;
};

class ShortWater : public ::testing::TestWithParam<ShortCase> {};

TEST_P(ShortWater, IsRefusedBelowTwoNodesAndDampsOnlyWhatItHas) {
    const ShortCase c = GetParam();
    Pool pool(c.edges, 3);
    // Without idle waves, the splash is the one thing that could move a node. With a single edge x
    // = 0 is a tie that goes to node 1, an end node, and even that one must stay at rest.
    pool.water->_IdleWaveNum = 0;
    pool.build();
    EXPECT_EQ(pool.h.logged("_EdgeCount"), !c.builds);
    if (!c.builds) {
        EXPECT_FALSE(pool.water->enabled());
        return;
    }
    pool.water->Splash(0, {0, -20});
    physics_steps(pool.h, 30);
    EXPECT_EQ(pool.water->_NodeYs.front(), pool.water->_Tops.front()) << "the ends stay at rest";
    EXPECT_EQ(pool.water->_NodeYs.back(), pool.water->_Tops.back());
}

INSTANTIATE_TEST_SUITE_P(EdgeCounts, ShortWater,
                         ::testing::Values(ShortCase{0, false}, ShortCase{-2, false},
                                           ShortCase{1, true}, ShortCase{3, true},
                                           ShortCase{4, true}));

struct OutlineCase {
    Water::Shape shape;
    float left_bottom, middle_bottom, right_bottom, middle_top;
};

class WaterOutline : public ::testing::TestWithParam<OutlineCase> {};

TEST_P(WaterOutline, BuildsTheRestShapeAndTheStripMesh) {
    const OutlineCase c = GetParam();
    Pool pool(4, 8);
    pool.water->_Shape = c.shape;
    pool.build();
    const Water& w = *pool.water;
    EXPECT_NEAR(w._Bottoms[0], c.left_bottom, 1e-4f);
    EXPECT_NEAR(w._Bottoms[2], c.middle_bottom, 1e-4f);
    EXPECT_NEAR(w._Bottoms[4], c.right_bottom, 1e-4f);
    EXPECT_NEAR(w._Tops[2], c.middle_top, 1e-4f);
    EXPECT_EQ(w._NodeXs, (std::vector<float>{-4, -2, 0, 2, 4}));
    ASSERT_EQ(w._Vertices.size(), 10u);
    // Vertices go in pairs per node, the bottom one first, so node 2 has its bottom at index 2 * 2
    // = 4. Five nodes make 10 vertices, and the 4 gaps between them make 4 triggers.
    EXPECT_EQ(w._Vertices[4], (engine::Vec3{0, w._Bottoms[2], 0}));
    int strips = 0;
    for (GameObject* child : pool.object->children()) strips += child->name() == "Trigger";
    EXPECT_EQ(strips, 4);
}

// A height of 4 puts the flat edges at -2 and 2. A half ellipse spreads one quarter of the curve
// over the full width, so the middle node is halfway along it: sqrt(1 - 0.5 * 0.5) = 0.8660254 of
// the depth, a bottom near -1.46.
INSTANTIATE_TEST_SUITE_P(Shapes, WaterOutline,
                         ::testing::Values(OutlineCase{Water::Shape::Rectangle, -2, -2, -2, 2},
                                           OutlineCase{Water::Shape::BottomEllipse, 2, -2, 2, 2},
                                           OutlineCase{Water::Shape::RightHalfBottomEllipse, -2,
                                                       2 - 4 * 0.8660254f, 2, 2},
                                           OutlineCase{Water::Shape::LeftHalfBottomEllipse, 2,
                                                       2 - 4 * 0.8660254f, -2, 2},
                                           OutlineCase{Water::Shape::TopEllipse, -2, -2, -2, 2}));

// --- the fixture river: idle waves, three crates afloat and a ball falling in ---

namespace {

struct River {
    Harness h{[] {
        Harness::Options o;
        o.assets_dir = engine::source_assets_dir().parent_path() / "tests/framework/data";
        return o;
    }()};
    // EXPECT, because the ASSERT macros return from the function and cannot be used in a
    // constructor.
    River() { EXPECT_TRUE(h.load_scene("river")); }
    Water& water() { return *GameObject::find("River")->get_component<Water>(); }
    GameObject& object(const char* name) { return *GameObject::find(name); }
    // Counts starts since the recording began and skips other events such as volume changes, so a
    // test that looks at one moment takes a count beforehand and compares.
    std::size_t sounds(const std::string& clip) {
        std::size_t n = 0;
        for (const auto& e : h.engine().service<engine::AudioSystem>().recording()->events_of(clip))
            n += e.kind == engine::AudioEventKind::Start;
        return n;
    }
};

}  // namespace

TEST(River, ABallFallingInSplashesOnceAtItsXWithTheClip) {
    River river;
    for (const char* crate : {"Crate 1", "Crate 2", "Crate 3"})
        GameObject::destroy(&river.object(crate));  // only the ball crosses the surface
    river.h.step();
    const std::size_t splashes = river.sounds("1_wave1"),
                      entries = river.sounds("1_ice_dropwater1");
    GameObject& ball = river.object("Ball");
    ASSERT_TRUE(river.h.run_until([&] { return ball.transform().position().y < 0.5f; }, 3));
    EXPECT_EQ(river.sounds("1_wave1"), splashes);
    river.h.run_for(0.15f);
    EXPECT_EQ(river.sounds("1_wave1"), splashes + 1);
    EXPECT_EQ(river.sounds("1_ice_dropwater1"), entries + 1) << "the floating ball entering";
    // The ball spans several surface strips; each one it enters splashes at its own node.
    std::vector<engine::Ref<GameObject>> splashes_made;
    for (GameObject* child : river.object("River").children()) {
        if (child->name() != "Splash") continue;
        EXPECT_NEAR(child->transform().position().x, 1.5f, 0.5f);
        splashes_made.emplace_back(child);
    }
    EXPECT_FALSE(splashes_made.empty());
    // Held as a Ref, like the splashes above, because it turns false once the object is destroyed;
    // a plain pointer could not be tested after the 6 s.
    engine::Ref<GameObject> voice = river.object("River").find_child("Audio:1_wave1");
    EXPECT_TRUE(voice);
    river.h.run_for(6);
    for (const auto& made : splashes_made) EXPECT_FALSE(made) << "gone after its lifetime";
    EXPECT_FALSE(voice) << "gone after the clip";
}

TEST(River, CratesRideAtTheDepthTheirDensityGivesAndRightThemselves) {
    River river;
    river.h.run_for(40);
    const float surface = 0;
    for (auto [name, density] :
         {std::pair{"Crate 1", 0.5f}, {"Crate 2", 0.5f}, {"Crate 3", 0.75f}, {"Ball", 0.6f}}) {
        GameObject& body = river.object(name);
        const float size = body.get_component<FloatingObject>()->_Size.y;
        const float bottom = body.transform().position().y - size / 2;
        // A floating body sinks until it displaces its own weight, so density 0.75 puts three
        // quarters of its height under water. The bottom is worked out from the centre, which
        // holds for a body that has come upright, hence the 40 s to settle.
        EXPECT_NEAR(surface - bottom, density * size, 0.05f) << name;
        EXPECT_LT(std::fabs(body.get_component<engine::Body>()->velocity().y), 0.05f) << name;
    }
    float tilt = river.object("Crate 2").transform().rotation();
    EXPECT_LT(std::min(tilt, 360 - tilt), 2.0f) << "started at 25 degrees";
    EXPECT_EQ(river.water().FloatingCount(), 4u);
}

TEST(River, ADestroyedCrateIsForgotten) {
    River river;
    river.h.run_for(1);
    ASSERT_EQ(river.water().FloatingCount(), 4u);
    GameObject::destroy(&river.object("Crate 1"));
    river.h.run_for(0.1f);
    EXPECT_EQ(river.water().FloatingCount(), 3u);
    river.h.run_for(1);
    // A calculation that still used the destroyed crate could show up as NaN in the others, which
    // this catches.
    EXPECT_TRUE(std::isfinite(river.object("Crate 2").transform().position().y));
}

TEST(River, NoSplashSoundWhileTheWaterIsOutOfView) {
    River river;
    // Moved before the scene runs, so all four bodies enter unseen and the counts can be compared
    // with 0 and 4 directly.
    river.object("Camera").transform().set_position({0, 40, -10});
    river.h.run_for(2);
    EXPECT_EQ(river.sounds("1_wave1"), 0u);
    EXPECT_EQ(river.sounds("1_ice_dropwater1"), 4u) << "entering is heard wherever the camera is";
}

TEST(River, ABodyThatCannotFloatIsLeftAloneWithOneWarning) {
    River river;
    // By the depth rule a density of 0 would ride on top of the water. Such a body gets no lift
    // instead, so it must fall below -1, and neither bad value may turn a position into NaN.
    river.object("Crate 1").get_component<FloatingObject>()->_Density = 0;
    river.object("Crate 3").get_component<FloatingObject>()->_Size.y = -1;
    river.h.run_for(2);
    std::size_t warnings = 0;
    for (const auto& m : river.h.log())
        warnings += m.text.find("does not float") != std::string::npos;
    EXPECT_EQ(warnings, 2u) << "one per body, not one per step";
    for (const char* name : {"Crate 1", "Crate 3"})
        EXPECT_TRUE(std::isfinite(river.object(name).transform().position().y)) << name;
    EXPECT_LT(river.object("Crate 1").transform().position().y, -1) << "it sinks like a stone";
}
