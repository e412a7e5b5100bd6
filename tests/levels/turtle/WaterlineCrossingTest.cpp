#include <gtest/gtest.h>

#include "characters/SeaTurtleCtr.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "levels/common/StartJumpWater.h"
#include "tests/levels/support/LevelPlay.h"

using level_test::LevelPlay;
using State = dinosea::SeaTurtleCtr::seaTurtleState;

namespace {

const std::vector<std::string> kInWater = {"in_water1", "in_water2", "in_water3"};
const std::vector<std::string> kOutWater = {"out_water1", "out_water2", "out_water3"};
constexpr const char* kAir = "1_amb_air2";
constexpr const char* kWater = "amb_water";

// The turtle crosses the waterline one way and back, either carried by a shore or by swimming
// up through the surface.
struct Crossing {
    const char* name;
    engine::Vec3 out;   // where the finger leads the turtle out of the water
    engine::Vec3 back;  // and where it leads it back in
    bool by_shore;      // a shore carries it, so its head splashes nothing
};

void PrintTo(const Crossing& c, std::ostream* os) {
    *os << c.name;
}

class WaterlineCrossing : public ::testing::TestWithParam<Crossing> {
  protected:
    LevelPlay run;
    dinosea::SeaTurtleCtr* turtle() { return run.component<dinosea::SeaTurtleCtr>("Turtle"); }
    bool playing() { return turtle()->_SeaTurtleState() == State::playerStr; }
    bool sounding(const char* clip) { return dinosea::App::MgrAudio().IsPlaying(clip); }
    std::size_t any_of(const std::vector<std::string>& clips) {
        std::size_t n = 0;
        for (const auto& c : clips) n += run.starts_of(c);
        return n;
    }
    // The turtle swims no higher than the surface; its head comes out when it noses up there.
    bool above_surface() { return run.where("Turtle/Head").y > 6.3f; }
    bool below_surface() { return run.where("Turtle").y < 4; }
};

TEST_P(WaterlineCrossing, EachCrossingSwitchesTheAmbienceOnceEachWay) {
    const Crossing& c = GetParam();
    ASSERT_TRUE(run.start("s_1exp"));
    auto* dive = run.component<dinosea::StartJumpWater>("Dive In");
    ASSERT_TRUE(run.run_until([&] { return dive->isAdd; }, 3));
    run.run_for(0.2f);
    // The dive from the air starts the sea's ambience once; the air's is not heard.
    EXPECT_EQ(run.starts_of(kWater), 1u);
    EXPECT_EQ(run.starts_of(kAir), 0u);

    if (c.by_shore) {
        run.steer("Turtle", c.out, 1, 12);
        ASSERT_TRUE(run.run_until([&] { return turtle()->isLand && playing(); }, 4));
    } else {
        ASSERT_TRUE(run.steer_until("Turtle", c.out, 8, [&] { return above_surface(); }));
    }
    run.run_for(2);  // past the cross-fade
    EXPECT_EQ(run.starts_of(kAir), 1u) << "out of the water";
    EXPECT_TRUE(sounding(kAir));
    EXPECT_FALSE(sounding(kWater));
    EXPECT_EQ(any_of(kOutWater), c.by_shore ? 0u : 1u);

    if (c.by_shore) {
        run.steer("Turtle", c.back, 0.5f, 10);
        ASSERT_TRUE(run.run_until([&] { return !turtle()->isLand && playing(); }, 4));
    } else {
        ASSERT_TRUE(run.steer_until("Turtle", c.back, 8, [&] { return below_surface(); }));
    }
    run.run_for(2);
    EXPECT_EQ(run.starts_of(kWater), 2u) << "back in the water";
    EXPECT_EQ(run.starts_of(kAir), 1u);
    EXPECT_TRUE(sounding(kWater));
    EXPECT_FALSE(sounding(kAir));
    EXPECT_EQ(any_of(kInWater), c.by_shore ? 0u : 1u);
    EXPECT_EQ(run.starts_of("1_tort_dive2"), c.by_shore ? 1u : 0u);
    EXPECT_EQ(run.complaints(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    TurtleLevel, WaterlineCrossing,
    ::testing::Values(Crossing{"AtTheFirstShore", {39.5f, 1, 0}, {58, 7.3f, 0}, true},
                      Crossing{"ThroughTheSurface", {20, 10, 0}, {20, -3, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
