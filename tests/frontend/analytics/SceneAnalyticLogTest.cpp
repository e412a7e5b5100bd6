/*
 * Checks that a scene's log component sends an Enter event each time it is enabled and an Exit
 * event when its scene is left, and that a failing analytics sink does not stop the game. The
 * scenes are small JSON texts with a single object, and the events are read back in order through
 * FrontDoorRun::analytics().
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "frontend/analytics/EventAnalytic.h"
#include "frontend/analytics/SceneAnalyticLog.h"
#include "frontend/support/FrontDoorRun.h"

using dinosea::SceneAnalyticLog;
using front_test::FrontDoorRun;

namespace {

nlohmann::json scene_with_log() {
    return {{"objects", {{{"name", "Log"}, {"components", {{{"type", "SceneAnalyticLog"}}}}}}}};
}

}  // namespace

TEST(SceneAnalyticLog, EnablingAgainSendsAnotherEnterForTheSameScene) {
    FrontDoorRun run;
    ASSERT_TRUE(run.h.load_scene_data("reef", scene_with_log()));
    auto* log = run.component<SceneAnalyticLog>("Log");
    // Neither switching off the component nor its object sends an Exit. The three Enter events
    // come from the load, the component and the object, in that order.
    log->set_enabled(false);
    log->set_enabled(true);
    run.object("Log")->set_active(false);
    run.object("Log")->set_active(true);
    EXPECT_EQ(run.analytics(),
              (std::vector<std::string>{"Enter_reef", "Enter_reef", "Enter_reef"}));
}

TEST(SceneAnalyticLog, ExitNamesTheSceneBeingLeftWhateverComesNext) {
    FrontDoorRun run;
    // Both scenes have the same contents, so the names in the events can come only from the scene
    // itself. Other names get no data.
    run.h.engine().scenes().add_source([](const std::string& name)
                                           -> std::optional<engine::DataText> {
        if (name == "reef" || name == "shore")
            return engine::DataText{
                R"({"objects": [{"name": "Log", "components": [{"type": "SceneAnalyticLog"}]}]})",
                name};
        return std::nullopt;
    });
    ASSERT_TRUE(run.start("reef"));
    run.step();
    // From inside a frame, as a scene script would ask.
    run.h.engine().scenes().load("shore");
    run.step(2);
    ASSERT_EQ(run.scene(), "shore");
    // The same change by the other way of loading: Exit_shore must still carry the old name when a
    // load runs over several frames.
    auto op = run.h.engine().scenes().load_async("reef");
    ASSERT_TRUE(run.run_until([&] { return op->done(); }, 1));
    EXPECT_EQ(run.analytics(), (std::vector<std::string>{"Enter_reef", "Exit_reef", "Enter_shore",
                                                         "Exit_shore", "Enter_reef"}));
}

TEST(EventAnalytic, AFailingServiceWritesOneLogLineAndTheGameGoesOn) {
    FrontDoorRun run;
    // Set before the scene loads, because loading already sends Enter_reef and that event has to
    // meet the failing sink.
    run.h.engine().service<engine::Analytics>().set_sink(
        [](const std::string&) { throw std::runtime_error("no network"); });
    ASSERT_TRUE(run.h.load_scene_data("reef", scene_with_log()));
    run.step(3);
    EXPECT_EQ(run.h.count_logged(engine::LogKind::Error), 1u);
    EXPECT_TRUE(run.h.logged("Analytics: "));
    EXPECT_TRUE(run.h.logged("no network"));
    EXPECT_NE(run.object("Log"), nullptr);
    EXPECT_NO_THROW(dinosea::EventAnalytic::LogEvent("Enter_again"));
}
