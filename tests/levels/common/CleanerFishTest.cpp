#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "levels/common/ClearnFishFollow.h"
#include "levels/common/EyeLookPlayer.h"
#include "levels/common/LevelMath.h"
#include "tests/levels/support/LevelRun.h"

TEST(ClearnFishFollow, AimsItsFollowSpeedByTheDistanceToThePointItFollows) {
    struct Case {
        float distance;
        float speed;
    };
    // Exactly 0.5 and exactly 2 fall between the bands and aim at a stop.
    const Case cases[] = {{0.4f, 0}, {0.5f, 0}, {1.9f, 3}, {2, 0}, {2.1f, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_FLOAT_EQ(dinosea::ClearnFishFollow::AimSpeed(c.distance), c.speed);
    }
}

namespace {

// A cleaning station that only counts what the fish asks of it.
class StationProbe : public engine::Component, public dinosea::CleanerStation {
  public:
    int opened = 0;
    int lastSpot = 0;
    int done = 0;
    void OpenCloseUp() override { ++opened; }
    void LastSpotEaten() override { ++lastSpot; }
    void CleaningDone() override { ++done; }
};
ENGINE_COMPONENT(StationProbe) {}

}  // namespace

// The shark's station: the tapped fish comes up big on the right, drawn over the shark, whose
// eye turns to it; the rest of the group is put away; the one spot eaten ends the cleaning.
TEST(ClearnFishFollow, InTheSharksCloseUpTheTappedFishComesUpBigAndTheEyeWatchesIt) {
    level_test::LevelRun run;
    ASSERT_TRUE(run.load_fixture("cleaner_shark"));
    auto* station = run.component<StationProbe>("Station");
    auto* fish = run.component<dinosea::ClearnFishFollow>("Fish 1");
    auto* other = run.component<dinosea::ClearnFishFollow>("Fish 2");
    run.tap_object("Fish 1");
    EXPECT_EQ(station->opened, 1);
    run.run_for(0.6f);
    engine::Vec3 at = run.object("Fish 1")->transform().position();
    engine::Vec3 want = dinosea::level_math::ScreenFractionToWorld(0.7f, 0.4f);
    EXPECT_NEAR(at.x, want.x, 1e-3);
    EXPECT_NEAR(at.y, want.y, 1e-3);
    EXPECT_EQ(run.object("Fish 1")->transform().local_scale(), (engine::Vec3{-2, 2, 2}));
    EXPECT_EQ(fish->fishSkelet->sorting_order, 380);
    EXPECT_EQ(other->fishSkelet->sorting_order, -100);
    EXPECT_FALSE(run.object("Fish 2")->active_self());
    auto* eye = run.component<dinosea::EyeLookPlayer>("Shark Eye");
    EXPECT_TRUE(eye->enabled());
    EXPECT_EQ(eye->seaTurtle.get(), run.object("Fish 1"));

    run.run_for(1.6f);  // the fish may be steered now
    run.tap_object("Spot");
    run.run_for(2);
    EXPECT_EQ(station->lastSpot, 1);
    EXPECT_EQ(station->done, 1) << "the fish tells its station once the spot is eaten";
}
