#include <gtest/gtest.h>

#include "tests/levels/support/LevelPlay.h"

using level_test::LevelPlay;

namespace {

// From the map: the sea-turtle entry, the intro tapped through once it takes taps.
void MapToDinosaurPart(LevelPlay& run) {
    ASSERT_TRUE(run.start("choice"));
    run.step(2);
    engine::GameObject* entry = run.object("UI/Turtle");
    ASSERT_NE(entry, nullptr);
    run.tap(*entry);
    ASSERT_TRUE(run.run_until_scene("s_1intro", 6));
    run.run_for(1);
    run.tap_at({640, 360});
    ASSERT_TRUE(run.run_until_scene("s_1din", 6));
    run.step(2);
}

}  // namespace

TEST(TurtleLevel, TheMapEntryLeadsThroughTheIntroToTheDinosaurPart) {
    LevelPlay run;
    double start = engine::Time::now();
    MapToDinosaurPart(run);
    EXPECT_EQ(run.scenes_seen(),
              (std::vector<std::string>{"choice", "Loading", "s_1intro", "Loading", "s_1din"}));
    EXPECT_EQ(run.analytics(),
              (std::vector<std::string>{"Enter_choice", "Exit_choice", "Enter_s_1intro",
                                        "Exit_s_1intro", "Enter_s_1din"}));
    EXPECT_EQ(run.starts_of("1_anm_catch"), 1u);
    EXPECT_EQ(run.complaints(), std::vector<std::string>{});
    std::printf("game time from the map to the dinosaur part: %.1f s\n",
                engine::Time::now() - start);
}
