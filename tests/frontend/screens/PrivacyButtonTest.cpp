/*
 * Checks that the privacy button follows the system language and that its notice opens and closes
 * as it should. The language cases start a run with a given locale, expect exactly one of the nine
 * language buttons to be on, tap it and look at the panel that appears. The closing test uses one
 * run to open the panel again and again and close it in different ways, with a pause after each
 * closing because the button stays locked for a moment after a tap.
 */
#include <gtest/gtest.h>

#include "frontend/dialogs/PrivacyPolicy.h"
#include "frontend/screens/PrivacyButton.h"
#include "frontend/support/FrontDoorRun.h"

using front_test::FrontDoorRun;

namespace {

nlohmann::json privacy_scene() {
    return {{"objects",
             {{{"name", "UI"},
               {"layer", 5},
               {"components", {{{"type", "UiRoot"}}}},
               {"children", {{{"template", "Front/PrivacyButton"}}}}}}}};
}

// Gives the names of the open panels, so one comparison checks both that the right notice opened
// and that no other did.
std::vector<std::string> open_panels() {
    std::vector<std::string> names;
    for (auto* p : engine::GameObject::find_all_of_type<dinosea::PrivacyPolicy>())
        names.push_back(p->game_object().name());
    return names;
}

struct LanguageCase {
    const char* locale;
    const char* button;
    const char* notice;
};

class PrivacyLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(PrivacyLanguage, ShowsTheButtonAndNoticeOfTheSystemLanguage) {
    const LanguageCase& c = GetParam();
    FrontDoorRun run(c.locale);
    ASSERT_TRUE(run.load_data("scene", privacy_scene()));
    run.step();
    const char* buttons[] = {"Chinese", "ChineseTr", "Korean", "Japanese", "French",
                             "Russian", "Spanish",   "German", "English"};
    // All nine buttons are checked, so a second one left on fails as well.
    for (const char* b : buttons)
        EXPECT_EQ(run.object(std::string("UI/Privacy/Frame/") + b)->active_self(),
                  std::string(b) == c.button)
            << b;
    run.tap(*run.object(std::string("UI/Privacy/Frame/") + c.button));
    EXPECT_EQ(open_panels(), (std::vector<std::string>{c.notice}));
    // The notice hangs directly under UI, not under the button that opened it.
    EXPECT_EQ(run.object(std::string("UI/") + c.notice)->parent(), run.object("UI"));
}

// Plain "zh" leads to the same notice as zh_CN, while zh_TW has its own. pt_BR has no button of
// its own and falls back to English.
INSTANTIATE_TEST_SUITE_P(PrivacyButton, PrivacyLanguage,
                         ::testing::Values(LanguageCase{"zh_CN", "Chinese", "privacy_chinese"},
                                           LanguageCase{"zh", "Chinese", "privacy_chinese"},
                                           LanguageCase{"zh_TW", "ChineseTr", "privacy_chinesetr"},
                                           LanguageCase{"ja_JP", "Japanese", "privacy_japanese"},
                                           LanguageCase{"ko_KR", "Korean", "privacy_korean"},
                                           LanguageCase{"fr_FR", "French", "privacy_french"},
                                           LanguageCase{"ru_RU", "Russian", "privacy_russian"},
                                           LanguageCase{"es_ES", "Spanish", "privacy_spanish"},
                                           LanguageCase{"de_DE", "German", "privacy_german"},
                                           LanguageCase{"en_US", "English", "privacy_english"},
                                           LanguageCase{"pt_BR", "English", "privacy_english"}),
                         [](const auto& info) { return std::string(info.param.locale); });

TEST(PrivacyPolicy, ClosesOnItsButtonATouchOrAKeyButNotOnTheOpeningTap) {
    FrontDoorRun run("en");
    ASSERT_TRUE(run.load_data("scene", privacy_scene()));
    run.step();
    engine::Vec2 button = FrontDoorRun::centre_of(*run.object("UI/Privacy/Frame/English"));
    auto& input = run.h.engine().service<engine::Input>();

    run.tap_at(button);
    // The panel closes on a touch anywhere, so these frames show that the touch which opened it is
    // not taken for a closing one.
    run.step(3);
    EXPECT_EQ(open_panels().size(), 1u) << "the opening tap leaves it open";
    run.tap(*run.object("UI/privacy_english/Close"));
    run.step();
    EXPECT_TRUE(open_panels().empty());

    // Without this pause the next tap could fall into the time in which the button is locked, and
    // no panel would open.
    run.run_for(0.3f);
    run.tap_at(button);
    run.step();
    // The second finger is only pressed and is lifted after the check, so touching down alone must
    // close the panel.
    input.inject_touch_down(1, {50, 50});
    run.step(2);
    EXPECT_TRUE(open_panels().empty()) << "a touch anywhere closes it";
    input.inject_touch_up(1, {50, 50});

    run.run_for(0.3f);
    run.tap_at(button);
    run.step();
    // The key, too, is still held when the panel is expected to be gone.
    input.inject_key_down(32);
    run.step(2);
    input.inject_key_up(32);
    EXPECT_TRUE(open_panels().empty()) << "so does a key";

    // Two taps 0.1 s apart: the second closes the first panel and opens none.
    run.run_for(0.3f);
    run.tap_at(button);
    run.step(4);
    EXPECT_EQ(open_panels().size(), 1u);
    // The tap does two things at once: as a touch it closes the panel, and as a press on the
    // button it would open another if the lock did not hold it off.
    run.tap_at(button);
    run.step();
    EXPECT_TRUE(open_panels().empty()) << "the locked button made no second panel";
}

}  // namespace
