/*
 * Exercises the gate that asks a sum and runs an action only after the right answer. Gate opens it
 * over a bare UI scene with a fixed random seed and counts in `passed` how often the action ran;
 * the tests then send touches and step time to see when the action runs and when the gate goes. A
 * right answer counts on release, while Close acts on the press.
 */
#include <gtest/gtest.h>

#include <set>

#include "framework/app/App.h"
#include "framework/managers/MgrPrefab.h"
#include "frontend/dialogs/NumLockView.h"
#include "frontend/support/FrontDoorRun.h"

using dinosea::NumLockView;
using front_test::FrontDoorRun;

namespace {

nlohmann::json ui_scene() {
    return {{"objects", {{{"name", "UI"}, {"layer", 5}, {"components", {{{"type", "UiRoot"}}}}}}}};
}

struct Gate {
    explicit Gate(std::uint32_t seed = 1, const std::string& language = "en")
        : run(language, seed) {
        EXPECT_TRUE(run.load_data("scene", ui_scene()));
        run.step();
        // The action holds `this`, so a Gate must stay where it was built and must not be copied.
        view = NumLockView::Open([this] { ++passed; });
        EXPECT_NE(view, nullptr);
        run.step();
        // Open returns the object, not the component; both pointers stay null if nothing opened.
        gate = view ? view->get_component<NumLockView>() : nullptr;
    }
    engine::GameObject& answer(int slot) {
        return *run.object("UI/NumLockView/Panel/Ans" + std::to_string(slot));
    }
    // The next slot, wrapping round: with the right answer in slot 2 this gives 0.
    int wrong_slot() const { return (gate->m_TrueAnsID + 1) % 3; }
    engine::Vec2 at(int slot) { return FrontDoorRun::centre_of(answer(slot)); }
    bool open() { return NumLockView::IsOpen(); }

    FrontDoorRun run;
    engine::GameObject* view = nullptr;
    NumLockView* gate = nullptr;
    int passed = 0;
};

TEST(NumLockView, AsksASumWithThreeDifferentAnswersAndTheRightOneInEverySlot) {
    int right_in_slot[3] = {0, 0, 0};
    // A fixed set of seeds gives the same questions on every run. An even spread would put the
    // right answer about 20 times in each slot, so the bound of more than 8 leaves room for
    // chance.
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        Gate g(seed);
        ASSERT_NE(g.gate, nullptr);
        int sum = g.gate->first() + g.gate->second();
        EXPECT_GE(g.gate->first(), 10);
        EXPECT_LE(g.gate->first(), 20);
        EXPECT_GE(g.gate->second(), 1);
        EXPECT_LE(g.gate->second(), 10);
        // A set drops duplicates, so a size of 3 proves that the answers differ.
        std::set<int> shown;
        for (int slot = 0; slot < 3; ++slot) {
            int value = g.gate->answer_in_slot(slot);
            shown.insert(value);
            // Wrong answers stay close to the sum: for 12 + 5 = 17 they lie between 12 and 22.
            EXPECT_LE(std::abs(value - sum), 5);
            auto* label = g.run.component<engine::LabelWidget>("UI/NumLockView/Panel/Ans" +
                                                               std::to_string(slot) + "/Num");
            EXPECT_EQ(label->text, std::to_string(value));
        }
        EXPECT_EQ(shown.size(), 3u);
        EXPECT_EQ(g.gate->answer_in_slot(g.gate->m_TrueAnsID), sum);
        EXPECT_EQ(g.run.component<engine::LabelWidget>("UI/NumLockView/Panel/Sum/A")->text,
                  std::to_string(g.gate->first()));
        ++right_in_slot[g.gate->m_TrueAnsID];
    }
    for (int n : right_in_slot) EXPECT_GT(n, 8) << "every slot holds the right answer at times";
}

TEST(NumLockView, GreetsInTheSystemLanguage) {
    {
        // In its own block, so the first run and its gate are gone before the second opens. A
        // language other than Chinese, such as French, gets the English greeting.
        Gate zh(1, "zh_CN");
        EXPECT_TRUE(zh.run.object("UI/NumLockView/Panel/HiCn")->active_self());
        EXPECT_FALSE(zh.run.object("UI/NumLockView/Panel/HiEn")->active_self());
    }
    Gate other(1, "fr_FR");
    EXPECT_TRUE(other.run.object("UI/NumLockView/Panel/HiEn")->active_self());
}

TEST(NumLockView, TheRightAnswerActsOnceOnRelease) {
    Gate g;
    auto& input = g.run.h.engine().service<engine::Input>();
    // Kept from the start, so that later touches do not depend on looking up a button again.
    engine::Vec2 right = g.at(g.gate->m_TrueAnsID);
    input.inject_touch_down(0, right);
    g.run.run_for(1.0f);
    EXPECT_EQ(g.passed, 0) << "holding the right answer runs nothing";
    input.inject_touch_up(0, right);
    g.run.step();
    // Released again before the gate goes: the action still runs once.
    g.run.tap_at(right);
    // These two steps bracket the delay: nothing has run after 0.4 seconds, and the action has run
    // by 0.48. The gate outlives its action and is gone 0.2 seconds later.
    g.run.run_for(0.4f);
    EXPECT_EQ(g.passed, 0);
    g.run.run_for(0.08f);
    EXPECT_EQ(g.passed, 1);
    EXPECT_TRUE(g.open());
    g.run.run_for(0.2f);
    EXPECT_FALSE(g.open());
    // Long enough for a second action to show, had the extra tap started one.
    g.run.run_for(1.0f);
    EXPECT_EQ(g.passed, 1);
}

struct PressCase {
    const char* name;
    bool wrong_first;
    bool mash_all;  // every answer at once, with three fingers
};

class NumLockWrong : public ::testing::TestWithParam<PressCase> {};

TEST_P(NumLockWrong, AWrongPressDisarmsTheGateForGood) {
    Gate g;
    auto& input = g.run.h.engine().service<engine::Input>();
    if (GetParam().mash_all) {
        // All fingers go down before a frame is stepped, so the right answer arrives together with
        // the wrong ones and must not win.
        for (int slot = 0; slot < 3; ++slot) input.inject_touch_down(slot, g.at(slot));
        g.run.step();
        for (int slot = 0; slot < 3; ++slot) input.inject_touch_up(slot, g.at(slot));
        g.run.step();
    } else {
        // The right answer follows while the gate is still on screen, where it must no longer
        // count.
        g.run.tap_at(g.at(g.wrong_slot()));
        g.run.tap_at(g.at(g.gate->m_TrueAnsID));
    }
    EXPECT_EQ(g.gate->state(), NumLockView::State::Failed);
    g.run.run_for(0.5f);
    EXPECT_TRUE(g.open()) << "it shakes before it goes";
    g.run.run_for(0.2f);
    EXPECT_FALSE(g.open());
    // Runs past the moment at which a right answer would have acted, so zero means refused and not
    // merely late.
    g.run.run_for(1.0f);
    EXPECT_EQ(g.passed, 0);
}

INSTANTIATE_TEST_SUITE_P(NumLockView, NumLockWrong,
                         ::testing::Values(PressCase{"WrongThenRight", true, false},
                                           PressCase{"AllAtOnce", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NumLockView, CloseDismissesAtOnceAndOnlyOneGateOpens) {
    Gate g;
    EXPECT_EQ(NumLockView::Open([] {}), nullptr) << "no second gate over the first";
    // Taken before the press, because the button is gone by the time the finger lifts and the
    // release needs the same point.
    engine::Vec2 close = FrontDoorRun::centre_of(*g.run.object("UI/NumLockView/Panel/Close"));
    auto& input = g.run.h.engine().service<engine::Input>();
    input.inject_touch_down(0, close);
    g.run.step(2);
    EXPECT_FALSE(g.open());
    input.inject_touch_up(0, close);
    g.run.run_for(1.0f);
    EXPECT_EQ(g.passed, 0);
}

}  // namespace
