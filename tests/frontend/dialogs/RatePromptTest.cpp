/*
 * Drives the two rating prompts through a headless front-end run and checks when they show, which
 * store link they open and how their stored start counts move. Each start loads a small scene
 * around one prompt template into the same FrontDoorRun, so the counts carry over from one start
 * to the next. The helpers read the outcome from the scene's objects and from the host's list of
 * opened links. A test must make enough starts for a prompt to show before it taps a button, since
 * the looked-up object is dereferenced without a check.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/host/Host.h"
#include "engine/storage/Prefs.h"
#include "framework/app/App.h"
#include "frontend/dialogs/CenterRate.h"
#include "frontend/dialogs/NumLockView.h"
#include "frontend/dialogs/Rate.h"
#include "frontend/support/FrontDoorRun.h"

using dinosea::ExportType;
using front_test::FrontDoorRun;

namespace {

// The child takes its name from the template, which is why lookups say "UI/Rate Prompt" although
// the template is called "Front/RatePrompt".
nlohmann::json prompt_scene(const char* prompt) {
    return {{"objects",
             {{{"name", "UI"},
               {"layer", 5},
               {"components", {{{"type", "UiRoot"}}}},
               {"children", {{{"template", prompt}}}}}}}};
}

// One start of a scene holding the prompt.
void start(FrontDoorRun& run, const char* prompt) {
    // ASSERT_TRUE returns from this helper alone; the calling test goes on with the failure
    // recorded.
    ASSERT_TRUE(run.load_data("scene", prompt_scene(prompt)));
    run.step(2);
}

bool rate_shown(FrontDoorRun& run) {
    engine::GameObject* ok = run.object("UI/Rate Prompt/OK");
    // A prompt that has left the scene and one that was never switched on both count as not shown.
    return ok && ok->active_in_hierarchy();
}
bool center_shown(FrontDoorRun& run) {
    engine::GameObject* all = run.object("UI/Center Rate/All");
    return all && all->active_in_hierarchy();
}

// The list grows over the whole run, so a second link is found at index 1 and does not replace the
// first.
const std::vector<std::string>& opened(FrontDoorRun& run) {
    return run.h.engine().service<engine::Host>().opened_urls();
}

// Starts 1 to 12, with the prompt answered on its first showing; which starts showed it.
std::vector<int> shown_over_twelve_starts(const char* prompt, bool (*shown)(FrontDoorRun&),
                                          const char* answer_button) {
    FrontDoorRun run;
    std::vector<int> starts;
    bool answered = false;
    for (int n = 1; n <= 12; ++n) {
        start(run, prompt);
        if (!shown(run)) continue;
        starts.push_back(n);
        // Later showings stay unanswered, so the count is not set back again and a prompt that is
        // due shows at every further start.
        if (answered) continue;
        // The center prompt ignores its buttons for the first second, and 1.1 s is past that.
        run.run_for(1.1f);
        run.tap(*run.object(answer_button));
        answered = true;
    }
    return starts;
}

// OK sets the count to -3 and each start adds one: starts 4 to 9 take it through -2, -1, 0, 1 and
// 2 to 3, where the prompt shows again.
TEST(Rate, ShowsFromTheThirdStartAndSixStartsAfterRating) {
    EXPECT_EQ(shown_over_twelve_starts("Front/RatePrompt", rate_shown, "UI/Rate Prompt/OK"),
              (std::vector<int>{3, 9, 10, 11, 12}));
}

// An answer sets the count to -7, so start 12 brings it only to 1 and the first list holds a
// single showing. The second run therefore makes eleven starts after the answer: -7 + 11 = 4, the
// count at which this prompt shows.
TEST(CenterRate, ShowsOnTheFourthStartAndElevenStartsAfterAnAnswer) {
    EXPECT_EQ(
        shown_over_twelve_starts("Front/CenterRate", center_shown, "UI/Center Rate/All/Later"),
        (std::vector<int>{4}));
    FrontDoorRun run;
    for (int n = 1; n <= 4; ++n) start(run, "Front/CenterRate");
    run.run_for(1.1f);
    run.tap(*run.object("UI/Center Rate/All/Later"));
    std::vector<int> later;
    for (int n = 1; n <= 11; ++n) {
        start(run, "Front/CenterRate");
        if (center_shown(run)) later.push_back(n);
    }
    EXPECT_EQ(later, (std::vector<int>{11}));
}

// A stored count at the top of int stays there: the prompts keep showing.
TEST(RatePrompts, ACountAtTheTopOfIntStaysThere) {
    struct Case {
        const char* prompt;
        const char* key;
        bool (*shown)(FrontDoorRun&);
    };
    const Case cases[] = {{"Front/RatePrompt", dinosea::Rate::kCountKey, rate_shown},
                          {"Front/CenterRate", dinosea::CenterRate::kCountKey, center_shown}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        FrontDoorRun run;
        // Stored before the start, so the start's own increment meets the largest int; adding one
        // to it would overflow, which is undefined for a signed int.
        engine::Prefs::instance().set_int(c.key, std::numeric_limits<int>::max());
        start(run, c.prompt);
        EXPECT_TRUE(c.shown(run));
        EXPECT_EQ(engine::Prefs::instance().get_int(c.key), std::numeric_limits<int>::max());
    }
}

TEST(CenterRate, ButtonsWaitOneSecond) {
    FrontDoorRun run;
    for (int n = 1; n <= 4; ++n) start(run, "Front/CenterRate");
    ASSERT_TRUE(center_shown(run));
    run.tap(*run.object("UI/Center Rate/All/OK"));
    EXPECT_TRUE(opened(run).empty());
    EXPECT_TRUE(center_shown(run));
    run.run_for(1.0f);
    // One link in all shows that the early tap was dropped and not kept for later.
    run.tap(*run.object("UI/Center Rate/All/OK"));
    EXPECT_EQ(opened(run).size(), 1u);
    EXPECT_EQ(dinosea::CenterRate::RateInterval(), -7);
}

// One store edition with the page each prompt must open. The two differ for the paid Amazon and
// HuaWei editions, where the center prompt leads to the free edition's page.
struct LinkCase {
    ExportType edition;
    const char* rate_link;
    const char* center_link;
    int badge;  // 0 Google, 1 Amazon, 2 HuaWei
};

class RateLinks : public ::testing::TestWithParam<LinkCase> {};

// Both prompts share one run but keep separate counts, so the second needs its own four starts
// after the first has been answered.
TEST_P(RateLinks, EachEditionOpensItsStorePage) {
    const LinkCase& c = GetParam();
    FrontDoorRun run;
    dinosea::App::MgrConfig()._ExportType = c.edition;
    for (int n = 1; n <= 3; ++n) start(run, "Front/RatePrompt");
    ASSERT_TRUE(rate_shown(run));
    run.tap(*run.object("UI/Rate Prompt/OK"));
    run.step();
    EXPECT_EQ(opened(run), (std::vector<std::string>{c.rate_link}));
    EXPECT_EQ(run.object("UI/Rate Prompt"), nullptr) << "the prompt goes";
    EXPECT_EQ(dinosea::Rate::RateInterval(), -3);

    for (int n = 1; n <= 4; ++n) start(run, "Front/CenterRate");
    const char* badges[] = {"Google", "Amazon", "HuaWei"};
    // active_self reads the badge's own switch, whatever the state of its parents; just one of the
    // three may be on.
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(run.object(std::string("UI/Center Rate/All/") + badges[b])->active_self(),
                  b == c.badge);
    run.run_for(1.1f);
    run.tap(*run.object("UI/Center Rate/All/OK"));
    ASSERT_EQ(opened(run).size(), 2u);
    EXPECT_EQ(opened(run)[1], c.center_link);
}

// Each test is named by the number of its edition, so an edition may be listed only once.
INSTANTIATE_TEST_SUITE_P(
    Rate, RateLinks,
    ::testing::Values(LinkCase{ExportType::GoogleFree, "https://store.example/google/dinosea-free",
                               "https://store.example/google/dinosea-free", 0},
                      LinkCase{ExportType::GooglePaid, "https://store.example/google/dinosea",
                               "https://store.example/google/dinosea", 0},
                      LinkCase{ExportType::AmazonFree, "https://store.example/amazon/dinosea-free",
                               "https://store.example/amazon/dinosea-free", 1},
                      LinkCase{ExportType::AmazonPaid, "https://store.example/amazon/dinosea",
                               "https://store.example/amazon/dinosea-free", 1},
                      LinkCase{ExportType::HuaWeiFree, "https://store.example/huawei/dinosea-free",
                               "https://store.example/huawei/dinosea-free", 2},
                      LinkCase{ExportType::HuaWeiPaid, "https://store.example/huawei/dinosea",
                               "https://store.example/huawei/dinosea-free", 2}),
    [](const auto& info) { return std::to_string(static_cast<int>(info.param.edition)); });

TEST(Rate, InTheAppleEditionTheLinkWaitsForTheGate) {
    FrontDoorRun run;
    dinosea::App::MgrConfig()._ExportType = ExportType::ApplePay;
    for (int n = 1; n <= 3; ++n) start(run, "Front/RatePrompt");
    // The point is kept because the second tap must land on the same spot of the screen while the
    // gate is open.
    engine::Vec2 ok = FrontDoorRun::centre_of(*run.object("UI/Rate Prompt/OK"));
    run.tap_at(ok);
    ASSERT_TRUE(dinosea::NumLockView::IsOpen());
    run.tap_at(ok);
    EXPECT_EQ(engine::GameObject::find_all_of_type<dinosea::NumLockView>().size(), 1u)
        << "a second tap opens no second gate";
    EXPECT_TRUE(opened(run).empty());

    // Closed: nothing opens, the prompt and its count stay.
    engine::Vec2 close = FrontDoorRun::centre_of(*run.object("UI/NumLockView/Panel/Close"));
    run.tap_at(close);
    // A full second outlasts the half-second delay of the link, so one still pending would have
    // opened by now.
    run.run_for(1);
    EXPECT_TRUE(opened(run).empty());
    EXPECT_TRUE(rate_shown(run));
    EXPECT_EQ(dinosea::Rate::RateInterval(), 3);

    run.tap_at(ok);
    auto* gate = engine::GameObject::find_first_of_type<dinosea::NumLockView>();
    ASSERT_NE(gate, nullptr);
    // The answer's number is part of the button's name: an ID of 2 gives "Ans2".
    run.tap(*run.object("UI/NumLockView/Panel/Ans" + std::to_string(gate->m_TrueAnsID)));
    EXPECT_TRUE(opened(run).empty()) << "the link opens half a second after the answer";
    run.run_for(0.6f);
    EXPECT_EQ(opened(run), (std::vector<std::string>{"https://store.example/apple/dinosea"}));
    EXPECT_EQ(dinosea::Rate::RateInterval(), -3);
    EXPECT_EQ(run.object("UI/Rate Prompt"), nullptr);
}

}  // namespace
