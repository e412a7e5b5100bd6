#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "levels/turtle/AvatarRote.h"
#include "tests/levels/support/LevelRun.h"

using level_test::json;
using level_test::LevelRun;
using level_test::Swimmer;

namespace {

// A marker pointing at the swimmer: an arrow with its picture and a badge picture.
json Marker() {
    return {{"name", "Marker"},
            {"components",
             {{{"type", "AvatarRote"},
               {"fields",
                {{"seaTurtle", {{"ref", "Swimmer"}}}, {"arrow", {{"ref", "Marker/Arrow"}}}}}}}},
            {"children",
             {{{"name", "Arrow"}, {"children", {{{"name", "Picture"}}}}}, {{"name", "Badge"}}}}};
}

}  // namespace

TEST(AvatarRote, ChangesCornerOnlyWhenTheTargetIsAScreenLessFiveUnitsAway) {
    LevelRun run;
    json marker = Marker();
    ASSERT_TRUE(run.load({marker, Swimmer({-10, 0}, {10, 0})}));
    auto* rote = run.component<dinosea::AvatarRote>("Marker");
    float half = rote->screnWith / 2;
    ASSERT_NEAR(rote->screnWith, 10.0f * 16 / 9, 0.05f);
    // It starts at the right corner; the target, 15.9 units to its left, sends it left at once.
    EXPECT_TRUE(rote->isInitPos);
    EXPECT_NEAR(run.object("Marker")->transform().position().x, -half + 3, 0.01f);
    // Back right only once the target is more than 12.8 units to the marker's right (x > 6.9).
    run.run_for(1.55f);
    EXPECT_TRUE(rote->isInitPos);
    run.run_for(0.2f);
    EXPECT_FALSE(rote->isInitPos);
    EXPECT_NEAR(run.object("Marker")->transform().position().x, half - 3, 0.01f);
}

TEST(AvatarRote, GameDestroyFadesTheMarkerAndRemovesIt) {
    LevelRun run;
    json marker = Marker();
    ASSERT_TRUE(run.load({marker, Swimmer({4, 0}, {0, 0})}));
    run.component<dinosea::AvatarRote>("Marker")->GameDestroy();
    run.run_for(0.5f);
    EXPECT_NE(run.object("Marker"), nullptr);
    run.run_for(0.2f);
    EXPECT_EQ(run.object("Marker"), nullptr);
}
