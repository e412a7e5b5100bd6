/*
 * Walks the ways out of the front scenes: the home button, the back key and the rate link. The
 * helpers drive the title and the map by taps and wait for the next scene, so they must be called
 * in the scene they start from. The tests then read the scene history, the quit flag and the
 * opened links.
 */
#include <gtest/gtest.h>

#include "engine/host/Host.h"
#include "framework/app/App.h"
#include "frontend/dialogs/NumLockView.h"
#include "frontend/screens/TitleSwimLoop.h"
#include "frontend/support/FrontDoorRun.h"

using front_test::FrontDoorRun;

namespace {

void play_to_map(FrontDoorRun& run) {
    auto* hero = run.component<dinosea::TitleSwimLoop>("Hero");
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(run.run_until([&] { return hero->isClickBtn; }, 7));
    run.tap(*run.object("UI/Play"));
    ASSERT_TRUE(run.run_until_scene("choice", 5));
    run.step(2);
}

void home_to_title(FrontDoorRun& run) {
    engine::GameObject* home = run.object("UI/Home");
    ASSERT_NE(home, nullptr);
    run.tap(*home);
    run.run_for(1.0f);
    // The same pointer is used again, so the map must still be loaded a second after the first
    // tap.
    run.tap(*home);
    ASSERT_TRUE(run.run_until_scene("title", 5));
    run.step(2);
}

TEST(FrontEndWaysOut, HomeAndBackLeadThroughEveryFrontScene) {
    FrontDoorRun run;
    ASSERT_TRUE(run.start("title"));
    play_to_map(run);
    home_to_title(run);
    play_to_map(run);
    run.hold_back(3);
    ASSERT_TRUE(run.run_until_scene("title", 5)) << "back on the map goes to the title";
    run.step(2);
    // Four changes with a Loading scene before each arrival give 1 + 4 * 2 = 9 entries; a double
    // load from the two home taps would add more.
    EXPECT_EQ(run.scenes_seen(),
              (std::vector<std::string>{"title", "Loading", "choice", "Loading", "title", "Loading",
                                        "choice", "Loading", "title"}));
    EXPECT_FALSE(run.h.engine().quit_requested());
    run.hold_back(3);
    EXPECT_TRUE(run.h.engine().quit_requested()) << "back on the title quits";
}

TEST(FrontEndWaysOut, TheBackKeyQuitsFromSplashAndLogo) {
    for (const char* scene : {"splash", "logo"}) {
        SCOPED_TRACE(scene);
        // A fresh run per scene, so the quit request from splash cannot satisfy the check for
        // logo.
        FrontDoorRun run;
        ASSERT_TRUE(run.start(scene));
        run.step(2);
        run.hold_back(3);
        EXPECT_TRUE(run.h.engine().quit_requested());
    }
}

TEST(FrontEndWaysOut, InTheAppleEditionTheRateLinkOpensOnlyOnceTheGateIsSolved) {
    FrontDoorRun run;
    dinosea::App::MgrConfig()._ExportType = dinosea::ExportType::ApplePay;
    // A reference, so the checks below see links opened later.
    const auto& opened = run.h.engine().service<engine::Host>().opened_urls();
    for (int start = 1; start <= 3; ++start) {
        ASSERT_TRUE(run.start("title"));
        run.step(2);
    }
    engine::GameObject* ok = run.object("UI/Rate Prompt/OK");
    ASSERT_TRUE(ok && ok->active_in_hierarchy()) << "the prompt shows on the third start";
    run.tap(*ok);
    auto* gate = engine::GameObject::find_first_of_type<dinosea::NumLockView>();
    ASSERT_NE(gate, nullptr);
    run.run_for(2);
    EXPECT_TRUE(opened.empty());
    // The right answer's button is found through the gate's own m_TrueAnsID. The link must follow
    // within 0.6 s, not at the tap itself.
    run.tap(*run.object("UI/NumLockView/Panel/Ans" + std::to_string(gate->m_TrueAnsID)));
    EXPECT_TRUE(opened.empty());
    run.run_for(0.6f);
    EXPECT_EQ(opened, (std::vector<std::string>{"https://store.example/apple/dinosea"}));
}

}  // namespace
