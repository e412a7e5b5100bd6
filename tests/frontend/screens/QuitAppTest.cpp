/*
 * Checks what the back key does in each kind of scene: ask the engine to quit, load the title or
 * open a confirm dialog. The first group sets the kind through the _BackType field of QuitApp and
 * holds the key twice to show that it acts only once. The second opens the turtle level's real
 * scenes and checks that the dialog also stops game time.
 */
#include <gtest/gtest.h>

#include "frontend/dialogs/ConfirmView.h"
#include "frontend/support/FrontDoorRun.h"

using front_test::FrontDoorRun;

namespace {

nlohmann::json back_key_scene(const std::string& back_type) {
    return {{"objects",
             {{{"name", "UI"}, {"layer", 5}, {"components", {{{"type", "UiRoot"}}}}},
              {{"template", "Front/BackKey"},
               {"components", {{{"type", "QuitApp"}, {"fields", {{"_BackType", back_type}}}}}}}}}};
}

struct BackCase {
    const char* back_type;
    bool quits;
    std::size_t dialogs;
    bool loads_title;
};

class BackKeyPerScene : public ::testing::TestWithParam<BackCase> {};

TEST_P(BackKeyPerScene, HoldingTheKeyActsOnce) {
    const BackCase& c = GetParam();
    FrontDoorRun run;
    ASSERT_TRUE(run.load_data("scene", back_key_scene(c.back_type)));
    run.step();
    run.hold_back(10);
    // Quitting is only a request that the engine records, so the run can be stepped on after it.
    EXPECT_EQ(run.h.engine().quit_requested(), c.quits);
    EXPECT_EQ(engine::GameObject::find_all_of_type<dinosea::ConfirmView>(true).size(), c.dialogs);
    // The second hold matters for EXP, where the dialog is already open, and for the title cases,
    // where the change has been asked for and must not be made twice.
    run.hold_back(5);
    EXPECT_EQ(engine::GameObject::find_all_of_type<dinosea::ConfirmView>(true).size(), c.dialogs)
        << "no second dialog while one is open";
    bool titled = run.run_until_scene("title", 3);
    EXPECT_EQ(titled, c.loads_title);
    if (titled) {
        // Another second in the title would bring up a second change, if one had been waiting.
        run.run_for(1);
        EXPECT_EQ(run.scenes_seen(), (std::vector<std::string>{"scene", "Loading", "title"}))
            << "one change";
    }
}

// Title and Defult give the same result, while EXP only opens the dialog and stays in its scene.
INSTANTIATE_TEST_SUITE_P(QuitApp, BackKeyPerScene,
                         ::testing::Values(BackCase{"Quit", true, 0, false},
                                           BackCase{"Title", false, 0, true},
                                           BackCase{"Defult", false, 0, true},
                                           BackCase{"EXP", false, 1, false}),
                         [](const auto& info) { return std::string(info.param.back_type); });

}  // namespace

namespace {

class LevelBackKey : public ::testing::TestWithParam<const char*> {};

// In a level the back key asks first, and the game stands still while it asks.
TEST_P(LevelBackKey, AsksFirstAndPausesTheGame) {
    FrontDoorRun run;
    ASSERT_TRUE(run.start(GetParam()));
    run.step(5);
    run.hold_back(3);
    EXPECT_EQ(engine::GameObject::find_all_of_type<dinosea::ConfirmView>(true).size(), 1u);
    // A scale of 0 stops scaled game time while frames still go on.
    EXPECT_EQ(engine::Time::scale(), 0.0f);
    EXPECT_FALSE(run.h.engine().quit_requested());
}

INSTANTIATE_TEST_SUITE_P(TurtleLevel, LevelBackKey,
                         ::testing::Values("s_1intro", "s_1din", "s_1exp"));

}  // namespace
