#include <gtest/gtest.h>

#include "frontend/screens/LogoAnim.h"
#include "frontend/screens/TitleSwimLoop.h"
#include "frontend/support/FrontDoorRun.h"

using front_test::FrontDoorRun;
using front_test::only;

namespace {

const std::vector<std::string> kJingle = {"tolvane_idea", "tolvane_aha", "tolvane_water",
                                          "tolvane_new_brand", "tolvane_end"};
const std::vector<std::string> kFrontScenes = {"splash", "logo", "title", "Loading", "choice"};
const std::vector<std::string> kFrontEvents = {"Enter_splash", "Exit_splash", "Enter_logo",
                                               "Exit_logo",    "Enter_title", "Exit_title",
                                               "Enter_choice"};

// Boots in the first scene of the build and goes as far as the title; taps the logo at
// `logo_tap` seconds after it opens, or never when negative.
void boot_to_title(FrontDoorRun& run, float logo_tap) {
    ASSERT_TRUE(run.start("splash"));
    ASSERT_TRUE(run.run_until_scene("logo", 6));
    // The jingle (3.6 s), the drop (0.5 s), the load delay and the fade.
    EXPECT_NEAR(run.entered_at("logo"), 4.5, 0.1);
    EXPECT_EQ(only(run.clips_started(), kJingle), kJingle);
    if (logo_tap >= 0) {
        run.run_for(logo_tap);
        run.tap_at({640, 360});
        // A second tap while the title is on its way changes nothing.
        run.tap_at({600, 300});
    }
    ASSERT_TRUE(run.run_until_scene("title", 8));
}

// From the title, taps the play button once armed (and again during the change) and arrives
// on the map.
void play_to_map(FrontDoorRun& run) {
    auto* hero = run.component<dinosea::TitleSwimLoop>("Hero");
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(run.run_until([&] { return hero->isClickBtn; }, 7));
    engine::GameObject* play = run.object("UI/Play");
    ASSERT_NE(play, nullptr);
    run.tap(*play);
    run.tap(*play);
    ASSERT_TRUE(run.run_until_scene("choice", 5));
    run.step(2);  // the map's objects start
    EXPECT_EQ(run.starts_of("button"), 1u);
}

void expect_front_door_sounds_and_events(FrontDoorRun& run) {
    EXPECT_EQ(run.scenes_seen(), kFrontScenes);
    EXPECT_EQ(run.analytics(), kFrontEvents);
    EXPECT_EQ(only(run.clips_started(),
                   {"anm_loading", "bgm", "amb_water", "eng_sub1", "button", "amb_map"}),
              (std::vector<std::string>{"anm_loading", "bgm", "amb_water", "eng_sub1", "button",
                                        "amb_map"}))
        << "the title music starts once and carries on into the map";
    auto bgm = run.audio().events_of("bgm");
    ASSERT_FALSE(bgm.empty());
    EXPECT_EQ(bgm.back().kind, engine::AudioEventKind::Volume);
    EXPECT_FLOAT_EQ(bgm.back().volume, 0.5f) << "the map plays the title music on, softer";
}

}  // namespace

TEST(FrontDoor, BootsThroughSplashLogoAndTitleToTheMapWithTaps) {
    FrontDoorRun run;
    boot_to_title(run, 0.7f);
    EXPECT_NEAR(run.entered_at("title") - run.entered_at("logo"), 0.7 + 0.3, 0.1)
        << "the tap loads the title at once, behind the fade";
    play_to_map(run);
    expect_front_door_sounds_and_events(run);
}

TEST(FrontDoor, TheLogoMovesOnByItselfAfterSixPointThreeSeconds) {
    FrontDoorRun run;
    boot_to_title(run, -1);
    EXPECT_NEAR(run.entered_at("title") - run.entered_at("logo"), 6.3 + 0.3, 0.1);
    play_to_map(run);
    expect_front_door_sounds_and_events(run);
}

TEST(FrontDoor, LogoTapsCountOnlyFromHalfASecond) {
    struct Case {
        float tap_at;
        double title_after;  // seconds from the logo's start to the title
    };
    const Case cases[] = {{0.3f, 6.6}, {0.6f, 0.9}, {2.0f, 2.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tap_at);
        FrontDoorRun run;
        ASSERT_TRUE(run.start("logo"));
        run.run_for(c.tap_at);
        run.tap_at({640, 360});
        ASSERT_TRUE(run.run_until_scene("title", 8));
        EXPECT_NEAR(run.entered_at("title") - run.entered_at("logo"), c.title_after, 0.1);
        run.run_for(6.5f);
        EXPECT_EQ(run.scenes_seen(), (std::vector<std::string>{"logo", "title"}))
            << "one load of the title, none at 6.3 s";
    }
}
