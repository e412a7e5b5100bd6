#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ScaleTween.h"
#include "framework/app/App.h"
#include "framework/behaviours/BackKeyHandler.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrTool.h"
#include "frontend/dialogs/ConfirmView.h"
#include "frontend/support/FrontDoorRun.h"

using front_test::FrontDoorRun;

namespace {

// What runs on game time in a scene: physics steps, a named call, a routine.
class GameClock : public engine::Component {
  public:
    int steps = 0;
    bool named_call = false;
    bool routine_done = false;
    // Both timers are due after 0.5 s of game time, so neither may have fired when the dialog
    // opens. The call goes by name and needs the registration of Ring below.
    void on_start() override {
        invoke("Ring", 0.5f);
        start_routine(Wait());
    }
    void on_physics_step() override { ++steps; }
    void Ring() { named_call = true; }
    engine::Routine Wait() {
        co_await engine::wait_seconds(0.5f);
        routine_done = true;
    }
};

// The sandbox's root and back-key handler, as far as the dialog sees them.
class StubSandRoot : public engine::Component {
  public:
    // Static, so the counts can still be read once the scene and its objects are gone. The test
    // resets them itself.
    static inline int saves = 0;
    static inline bool loading_at_save = false;
    void Save() {
        ++saves;
        // Notes whether a scene change was already under way at the moment of saving.
        loading_at_save = dinosea::App::MgrLevel().m_Loading;
    }
};
// A back-key handler that does nothing when held, so the dialog comes from the scene's other
// handler. Answering Yes must remove it.
class StubSandBack : public dinosea::BackKeyHandler {
  protected:
    void OnBackHeld() override {}
};

}  // namespace

ENGINE_COMPONENT(GameClock) {
    t.method("Ring", &GameClock::Ring);
}
ENGINE_COMPONENT(StubSandRoot) {
    t.method("Save", &StubSandRoot::Save);
}
ENGINE_COMPONENT(StubSandBack) {}

namespace {

nlohmann::json dialog_scene(bool sandbox) {
    nlohmann::json objects = {
        {{"name", "Clock"}, {"components", {{{"type", "GameClock"}}}}},
        {{"name", "UI"}, {"layer", 5}, {"components", {{{"type", "UiRoot"}}}}},
        {{"template", "Front/BackKey"},
         {"components", {{{"type", "QuitApp"}, {"fields", {{"_BackType", "EXP"}}}}}}}};
    if (sandbox) {
        objects.push_back({{"name", "Sandbox"}, {"components", {{{"type", "StubSandRoot"}}}}});
        objects.push_back({{"name", "Sand Back"}, {"components", {{{"type", "StubSandBack"}}}}});
    }
    return {{"objects", objects}};
}

// The constructor uses EXPECT because a fatal assertion cannot return from a constructor. The view
// may therefore be null, and a test that needs it checks first.
struct OpenDialog {
    explicit OpenDialog(bool sandbox, const std::string& language = "en") : run(language) {
        EXPECT_TRUE(run.load_data("scene", dialog_scene(sandbox)));
        // Lets the scene's objects start before the back key is held.
        run.step();
        run.hold_back(2);
        view = engine::GameObject::find_first_of_type<dinosea::ConfirmView>();
        EXPECT_NE(view, nullptr);
        run.step();
    }
    engine::GameObject& button(const char* name) {
        return *run.object("UI/ConfirmView/Panel/" + std::string(name));
    }
    GameClock& clock() { return *run.component<GameClock>("Clock"); }

    FrontDoorRun run;
    // Valid while the dialog is open. After an answer the tests search for it again instead of
    // using this pointer.
    dinosea::ConfirmView* view = nullptr;
};

TEST(ConfirmView, PausesGameTimeWhileItsOwnUiGoesOn) {
    OpenDialog d(false);
    ASSERT_NE(d.view, nullptr);
    EXPECT_EQ(engine::Time::scale(), 0.0f);
    int steps = d.clock().steps;
    // Counts real time, since game time stands still at a scale of 0.
    d.run.run_for_real(2);
    EXPECT_EQ(d.clock().steps, steps) << "no physics step while paused";
    EXPECT_FALSE(d.clock().named_call);
    EXPECT_FALSE(d.clock().routine_done);
    EXPECT_NEAR(d.run.object("UI/ConfirmView/Panel")->transform().local_scale().x, 1.0f, 1e-3)
        << "the dialog's own pop-in runs on real time";
    EXPECT_TRUE(d.run.object("UI/ConfirmView/Panel/English")->active_self());
    EXPECT_FALSE(d.run.object("UI/ConfirmView/Panel/Chinese")->active_self());

    d.run.tap(d.button("Close"));
    EXPECT_EQ(d.run.starts_of("button_press"), 1u) << "the button sounds while paused";
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    // The closed dialog is looked for one frame later, not right after the tap.
    d.run.step();
    EXPECT_EQ(engine::GameObject::find_first_of_type<dinosea::ConfirmView>(true), nullptr);
    // Just over the 0.5 s of both timers, so they must go on from where they were paused.
    d.run.run_for(0.6f);
    EXPECT_GT(d.clock().steps, steps);
    EXPECT_TRUE(d.clock().named_call);
    EXPECT_TRUE(d.clock().routine_done);
    EXPECT_EQ(d.run.scene(), "scene");
}

TEST(ConfirmView, ShowsChineseOnAChineseSystem) {
    OpenDialog d(false, "zh_CN");
    EXPECT_TRUE(d.run.object("UI/ConfirmView/Panel/Chinese")->active_self());
    EXPECT_FALSE(d.run.object("UI/ConfirmView/Panel/English")->active_self());
}

// What Yes should do in one kind of scene. In the sandbox the title waits two seconds after the
// save.
struct YesCase {
    bool sandbox;
    int saves;
    double title_delay;  // seconds from the tap to the start of the fade
};

// The dialog looks for the stand-ins while it lives.
struct StubSandbox {
    // Must be built before OpenDialog, so the name is in place when the dialog searches. Being
    // declared first, it is also destroyed last.
    StubSandbox() { dinosea::ConfirmView::SandboxRootType = "StubSandRoot"; }
    ~StubSandbox() { dinosea::ConfirmView::SandboxRootType = "SandInitDate"; }
};

class ConfirmYes : public ::testing::TestWithParam<YesCase> {};

TEST_P(ConfirmYes, ResumesAndGoesToTheTitle) {
    const YesCase& c = GetParam();
    StubSandRoot::saves = 0;
    // Starts as true, so the false expected later can only come from a Save() that ran before
    // loading began.
    StubSandRoot::loading_at_save = true;
    StubSandbox stub;
    OpenDialog d(c.sandbox);
    double tapped = engine::Time::now();
    // The point is worked out before the first tap, as that tap may remove the button. The second
    // tap must neither save nor sound again.
    engine::Vec2 yes = FrontDoorRun::centre_of(d.button("Yes"));
    d.run.tap_at(yes);
    d.run.tap_at(yes);
    EXPECT_EQ(engine::Time::scale(), 1.0f);
    EXPECT_EQ(StubSandRoot::saves, c.saves) << "saved once, on the first answer";
    if (c.sandbox) {
        EXPECT_FALSE(StubSandRoot::loading_at_save) << "saved before the change starts";
        EXPECT_EQ(engine::GameObject::find("Sand Back"), nullptr);
        EXPECT_EQ(engine::GameObject::find_first_of_type<dinosea::ConfirmView>(true), nullptr);
    }
    EXPECT_EQ(d.run.starts_of("button_press"), 1u);
    ASSERT_TRUE(d.run.run_until_scene("Loading", 4));
    double waited = d.run.entered_at("Loading") - tapped;
    // The margin of 0.2 to 0.9 s covers the fade, so Loading is due after 2.2 to 2.9 s in the
    // sandbox and 0.2 to 0.9 s elsewhere.
    EXPECT_GT(waited, c.title_delay + 0.2);
    EXPECT_LT(waited, c.title_delay + 0.9);
    EXPECT_TRUE(d.run.run_until_scene("title", 4));
    EXPECT_EQ(engine::Time::scale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(ConfirmView, ConfirmYes,
                         ::testing::Values(YesCase{true, 1, 2.0}, YesCase{false, 0, 0.0}),
                         [](const auto& info) {
                             return std::string(info.param.sandbox ? "InTheSandbox" : "Elsewhere");
                         });

}  // namespace
