/*
 * Checks the home button, which needs two taps: the first unlocks it, and a second one in time
 * confirms and starts the change of scene. The first group of tests uses a small built scene with
 * an optional listener and compares sounds, event calls and the delay before Loading for several
 * tap times. The last group opens the turtle level's real scenes and follows the button back to
 * the map.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeRegistry.h"
#include "framework/app/App.h"
#include "framework/managers/MgrLevel.h"
#include "frontend/screens/Home.h"
#include "frontend/support/FrontDoorRun.h"

using front_test::FrontDoorRun;

namespace {

// Counts how often the home button's event reached it.
class HomeEventCounter : public engine::Component {
  public:
    // Static, so the tests can read it without finding the object. It outlives a test, which is
    // why each case sets it to 0 first.
    static inline int count = 0;
    void Count() { ++count; }
};

}  // namespace

// Registers the type and its method by name, since the scene data below refers to both only as
// strings.
ENGINE_COMPONENT(HomeEventCounter) {
    t.method("Count", &HomeEventCounter::Count);
}

namespace {

nlohmann::json home_scene(bool with_listener) {
    nlohmann::json home = {{"template", "Front/HomeButton"}};
    // The listener is wired through the Home component's _event field. Without it the button is
    // used just as its template defines it.
    if (with_listener)
        home["components"] = {
            {{"type", "Home"},
             {"fields",
              {{"_event",
                {{{"target", {{"ref", "Counter"}, {"component", "HomeEventCounter"}}},
                  {"method", "Count"}}}}}}}};
    return {{"objects",
             {{{"name", "Counter"}, {"components", {{{"type", "HomeEventCounter"}}}}},
              {{"name", "UI"},
               {"layer", 5},
               {"components", {{{"type", "UiRoot"}}}},
               {"children", {home}}}}}};
}

struct HomeCase {
    const char* name;
    // Measured from the opening of the scene, not from the tap before.
    std::vector<float> taps;  // seconds after the scene opened
    bool listener;
    std::size_t presses;   // "button_press" played
    std::size_t confirms;  // "button_confirm" played
    int events;
    double load_delay;  // seconds from the confirming tap to the start of the change; <0 none
};

class HomeTaps : public ::testing::TestWithParam<HomeCase> {};

TEST_P(HomeTaps, UnlockThenConfirmWithinTwoSeconds) {
    const HomeCase& c = GetParam();
    HomeEventCounter::count = 0;
    FrontDoorRun run;
    ASSERT_TRUE(run.load_data("level", home_scene(c.listener)));
    run.step();
    engine::GameObject* button = run.object("UI/Home");
    ASSERT_NE(button, nullptr);
    double start = engine::Time::now();
    double started_change = -1;
    double confirming_tap = -1;
    for (float at : c.taps) {
        run.run_until([&] { return engine::Time::now() >= start + at; }, at + 1);
        double tap_time = engine::Time::now();
        // Read before the tap, because the tap itself can change the lock.
        bool was_unlocked = !button->get_component<dinosea::Home>()->Lock();
        run.tap(*button);
        // Keeps the first tap made on an unlocked button, so a third tap does not move the start
        // of the measurement.
        if (was_unlocked && confirming_tap < 0) confirming_tap = tap_time;
        if (started_change < 0 && dinosea::App::MgrLevel().m_Loading)
            started_change = engine::Time::now();
    }
    // The longest expected wait is below 2.9 s, so 4 s is enough to tell a slow change from none.
    bool arrived = run.run_until([&] { return run.scene() == "Loading"; }, 4);
    EXPECT_EQ(run.starts_of("button_press"), c.presses);
    EXPECT_EQ(run.starts_of("button_confirm"), c.confirms);
    EXPECT_EQ(HomeEventCounter::count, c.events);
    if (c.load_delay < 0) {
        EXPECT_FALSE(arrived) << "nothing loads";
        EXPECT_FALSE(dinosea::App::MgrLevel().m_Loading);
    } else {
        ASSERT_TRUE(arrived);
        // The change waits its delay, then fades out for 0.3 s and a little more.
        double waited = run.entered_at("Loading") - confirming_tap;
        // With a delay of 0.5 the change must arrive between 0.7 and 1.4 s after the confirming
        // tap, with 2.0 between 2.2 and 2.9 s.
        EXPECT_GT(waited, c.load_delay + 0.2);
        EXPECT_LT(waited, c.load_delay + 0.9);
    }
}

// A second tap half a second after the first is ignored without a sound, while one after a full
// second confirms. At 2.1 s the button has locked again, so that tap counts as a new first one and
// gives the second "button_press". A listener stretches the delay from 0.5 to 2 seconds, leaving
// time for a third tap, which must not confirm again.
INSTANTIATE_TEST_SUITE_P(
    Home, HomeTaps,
    ::testing::Values(HomeCase{"OneTapOnlyUnlocks", {0}, false, 1, 0, 0, -1},
                      HomeCase{"SecondTapTooSoonIsIgnored", {0, 0.5f}, false, 1, 0, 0, -1},
                      HomeCase{"SecondTapInTimeLeaves", {0, 1.0f}, false, 1, 1, 0, 0.5},
                      HomeCase{"ListenersDelayTheChange", {0, 1.0f}, true, 1, 1, 1, 2.0},
                      HomeCase{"NoSecondConfirm", {0, 1.0f, 1.9f}, true, 1, 1, 1, 2.0},
                      HomeCase{"TooLateUnlocksAgain", {0, 2.1f}, false, 2, 0, 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Home, RelocksTwoSecondsAfterUnlocking) {
    FrontDoorRun run;
    ASSERT_TRUE(run.load_data("level", home_scene(false)));
    run.step();
    auto* home = run.component<dinosea::Home>("UI/Home");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(run.object("UI/Home/Unlocked")->transform().local_scale().x, 0.0f);
    run.tap(*run.object("UI/Home"));
    EXPECT_FALSE(home->Lock());
    EXPECT_TRUE(run.object("UI/Home/Unlocked")->active_self());
    // At 1.8 s the button is still open; the 0.3 s that follow carry it past the two-second mark.
    run.run_for(1.8f);
    EXPECT_FALSE(home->Lock());
    run.run_for(0.3f);
    EXPECT_TRUE(home->Lock());
    // Leaves time for the icons to finish changing size before their final scales are read.
    run.run_for(1.5f);
    EXPECT_NEAR(run.object("UI/Home/Locked")->transform().local_scale().x, 1.0f, 0.01f);
    EXPECT_NEAR(run.object("UI/Home/Unlocked")->transform().local_scale().x, 0.0f, 0.01f);
}

}  // namespace

namespace {

struct LevelHomeCase {
    const char* scene;
    int taps;  // one second apart
};

class LevelHome : public ::testing::TestWithParam<LevelHomeCase> {};

// In every scene of a level the home button leads back to the map, but only on a second tap.
TEST_P(LevelHome, ASecondTapWithinTwoSecondsGoesBackToTheMap) {
    const LevelHomeCase& c = GetParam();
    FrontDoorRun run;
    ASSERT_TRUE(run.start(c.scene));
    run.run_for(1);
    engine::GameObject* home = run.object("UI/Home");
    ASSERT_NE(home, nullptr);
    for (int i = 0; i < c.taps; ++i) {
        // A gap of one second is late enough not to be ignored and early enough to find the button
        // still unlocked.
        if (i > 0) run.run_for(1);
        run.tap(*home);
    }
    bool left = run.run_until([&] { return run.scene() != c.scene; }, 3);
    if (c.taps < 2) {
        EXPECT_FALSE(left) << "one tap only unlocks the button; now " << run.scene();
        return;
    }
    ASSERT_TRUE(left);
    ASSERT_TRUE(run.run_until_scene("choice", 4));
    EXPECT_EQ(run.scenes_seen(), (std::vector<std::string>{c.scene, "Loading", "choice"}));
}

// Each scene comes up twice, so the suffix for the number of taps is needed to keep the test names
// apart.
INSTANTIATE_TEST_SUITE_P(TurtleLevel, LevelHome,
                         ::testing::Values(LevelHomeCase{"s_1intro", 1},
                                           LevelHomeCase{"s_1intro", 2}, LevelHomeCase{"s_1din", 1},
                                           LevelHomeCase{"s_1din", 2}, LevelHomeCase{"s_1exp", 1},
                                           LevelHomeCase{"s_1exp", 2}),
                         [](const auto& info) {
                             return std::string(info.param.scene) +
                                    (info.param.taps < 2 ? "_OneTap" : "_TwoTaps");
                         });

}  // namespace
