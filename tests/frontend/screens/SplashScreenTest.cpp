/*
 * Checks the timing of the two opening scenes from the recorded sounds. The splash plays its five
 * clips on fixed beats, drops its logo and moves on to the logo scene, which plays a sound of its
 * own shortly after it starts.
 */
#include <gtest/gtest.h>

#include "frontend/support/FrontDoorRun.h"

using front_test::FrontDoorRun;

namespace {

// Game time at which each clip was first heard, counted from the scene's start.
double first_start(FrontDoorRun& run, const std::string& clip, double scene_start) {
    auto events = run.audio().events_of(clip);
    // A clip that was never heard gives -1, which lies outside the tolerance of every expected
    // time, so a missing sound fails.
    return events.empty() ? -1 : events.front().time - scene_start;
}

}  // namespace

TEST(SplashScreen, PlaysTheJingleOnItsBeatsThenDropsTheLogoAndLoadsTheLogoScene) {
    FrontDoorRun run;
    double start = engine::Time::now();
    ASSERT_TRUE(run.start("splash"));
    engine::GameObject* logo = run.object("Tolv");
    float y = logo->transform().position().y;
    // At 4.2 s the last clip has started and the logo has dropped, but the splash is still open:
    // the next scene comes at about 4.5 s. The logo pointer must be used before that change.
    run.run_for(4.2f);
    struct Beat {
        const char* clip;
        double at;
    };
    const Beat beats[] = {{"tolvane_idea", 0},
                          {"tolvane_aha", 0.7},
                          {"tolvane_water", 1.3},
                          {"tolvane_new_brand", 1.8},
                          {"tolvane_end", 3.3}};
    for (const Beat& b : beats) EXPECT_NEAR(first_start(run, b.clip, start), b.at, 0.04) << b.clip;
    ASSERT_EQ(run.scene(), "splash");
    EXPECT_NEAR(logo->transform().position().y, y - 15, 1e-3) << "dropped by 15 world units";
    ASSERT_TRUE(run.run_until_scene("logo", 1));
    EXPECT_NEAR(engine::Time::now() - start, 3.6 + 0.5 + 0.1 + 0.3, 0.05);
}

TEST(LogoAnim, PlaysItsSoundAfterAFifthOfASecond) {
    FrontDoorRun run;
    double start = engine::Time::now();
    ASSERT_TRUE(run.start("logo"));
    run.run_for(1);
    EXPECT_NEAR(first_start(run, "anm_loading", start), 0.2, 0.04);
}
