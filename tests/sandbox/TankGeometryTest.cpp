/*
 * Feeds tables of points to the tank's geometry functions and compares the results with fixed
 * numbers. AdsorbY gives the height at which a dragged item is held, or nothing, and DropPlaneY
 * gives the spot where a released one lands. Neither takes a scene as an argument, so the answers
 * depend on the scene loaded in a live Harness. The band tests therefore build ShippedBands first,
 * while the last test loads an empty scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/testing/Harness.h"
#include "sandbox/TankGeometry.h"

using namespace dinosea::TankGeometry;

namespace {

// The shipped aquarium's floor and ledges alone, in a scene of their own.
struct ShippedBands {
    ShippedBands() {
        std::ifstream in(engine::testing::Harness::source_assets() / "Scenes" / "aquarium.json");
        nlohmann::json aquarium = nlohmann::json::parse(in);
        nlohmann::json objects = nlohmann::json::array();
        // A missing "objects" key turns into null here and loops zero times, so it shows up as a
        // failed count below.
        for (const auto& o : aquarium["objects"])
            if (o.value("name", "") == "Tank Bands") objects.push_back(o);
        EXPECT_EQ(objects.size(), 1u) << "the aquarium keeps its bands in \"Tank Bands\"";
        EXPECT_TRUE(h.load_scene_data("bands", {{"objects", objects}}));
        h.step();
    }
    engine::testing::Harness h;
};

}  // namespace

TEST(TankGeometry, DraggedCoralsAreHeldAtTheFloorAndLedgeHeights) {
    ShippedBands bands;
    struct Case {
        float fingerY, itemX;
        bool architecture;
        std::optional<float> heldY;
    };
    // The floor holds fingers strictly between -5 and -3: -4 and -3.01 give -5, while -5 and -3
    // give nothing. The middle ledge ends just short of x 4.6, so 4.59 still gives 0.86.
    const Case cases[] = {
        {-4.0f, 7, false, -5.0f},        {-5.0f, 7, false, std::nullopt},   // open at -5
        {-3.0f, 7, false, std::nullopt}, {-3.01f, 30, true, -5.0f},         // the floor takes all
        {1.0f, -24, false, 0.9f},        {1.0f, -22, false, std::nullopt},  // left ledge
        {1.0f, 0, false, 0.86f},         {1.0f, 4.6f, false, std::nullopt},
        {1.0f, 4.59f, false, 0.86f},     {2.4f, -5.9f, false, 0.86f},
        {2.5f, 0, false, std::nullopt},  {1.0f, 12, false, 0.1f},
        {1.6f, 18, false, 0.1f},         {1.8f, 18, false, std::nullopt},
        {-0.2f, 13.9f, false, 0.1f},     {-0.3f, 13, false, std::nullopt},
        {1.0f, 0, true, std::nullopt},   {1.0f, 12, true, std::nullopt},  // big pieces pass ledges
        {6.0f, 0, false, 5.66f},         {6.0f, 2, false, std::nullopt},
        {6.0f, 0, true, std::nullopt},   {4.0f, 0, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finger y " << c.fingerY << ", x " << c.itemX);
        auto y = AdsorbY(c.fingerY, c.itemX, c.architecture);
        // A mismatch leaves the test here, so further down *c.heldY is read only when it has a
        // value.
        ASSERT_EQ(y.has_value(), c.heldY.has_value());
        if (y) {
            EXPECT_FLOAT_EQ(*y, *c.heldY);
        }
    }
}

TEST(TankGeometry, XRoundsToATenthWithHalvesToEven) {
    // 0.25 and 0.75 are exact in binary and so true halves: 2.5 tenths goes to 2, 7.5 to 8.
    const float cases[][2] = {{0.25f, 0.2f}, {0.75f, 0.8f},   {-0.25f, -0.2f},
                              {1.04f, 1.0f}, {-3.06f, -3.1f}, {12.35f, 12.4f}};
    for (auto [x, expected] : cases) EXPECT_NEAR(RoundToTenth(x), expected, 1e-6) << x;
}

TEST(TankGeometry, LandingSnapsOnlyInsideTheBands) {
    ShippedBands bands;
    struct Case {
        engine::Vec2 at;
        bool forceFloor;
        bool onBand;
        engine::Vec2 landed;
    };
    // onBand does not tell whether the point moved: with forceFloor, (7.77, 2.0) ends at (7.8,
    // -5.08) though onBand is false, and (0, 0.9) passes its ledge for the floor though onBand is
    // true.
    const Case cases[] = {
        {{0.25f, -5.0f}, false, true, {0.2f, -5.08f}},
        {{3, -5.6f}, false, false, {3, -5.6f}},  // sank out of the floor band: left alone
        {{-24, 0.9f}, false, true, {-24, 0.83f}},
        {{4.8f, 0.9f}, false, true, {4.8f, 0.83f}},  // the middle ledge lands wider than it holds
        {{5.0f, 0.9f}, false, false, {5.0f, 0.9f}},
        {{12, 0.1f}, false, true, {12, 0.07f}},
        {{14.5f, 0.75f}, false, true, {14.5f, 0.07f}},
        {{-1, 5.5f}, false, true, {-1, 5.63f}},
        {{-1, 3.0f}, false, false, {-1, 3.0f}},
        {{7.77f, 2.0f}, true, false, {7.8f, -5.08f}},  // big fish always stand on the floor
        {{0, 0.9f}, true, true, {0, -5.08f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        auto s = DropPlaneY(c.at, c.forceFloor);
        EXPECT_EQ(s.onBand, c.onBand);
        EXPECT_NEAR(s.position.x, c.landed.x, 1e-5);
        EXPECT_NEAR(s.position.y, c.landed.y, 1e-5);
    }
}

TEST(TankGeometry, ASceneWithoutBandsHoldsAndLandsNothing) {
    engine::testing::Harness h;
    ASSERT_TRUE(h.load_scene_data("empty", {{"objects", nlohmann::json::array()}}));
    h.step();
    EXPECT_FALSE(AdsorbY(-4, 7, false).has_value());
    // Even forceFloor needs a floor in the scene: without one y stays at -5 instead of becoming
    // -5.08.
    auto s = DropPlaneY({0.25f, -5}, true);
    EXPECT_FALSE(s.onBand);
    EXPECT_NEAR(s.position.y, -5, 1e-6) << "left where it is";
}
