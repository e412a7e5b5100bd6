/*
 * The first use of an App accessor boots a root object that carries the managers, and later uses
 * return the same ones. The tests check that boot, how long the root lives, and what it reads from
 * the template, the preferences and the platform. Each harness is a fresh launch, so settings that
 * affect the boot must be in place before the first accessor is called.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/host/Host.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/Harness.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrData.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrTool.h"
#include "support/SceneQueries.h"
#include "tests/framework/support/AppTemplate.h"

using dinosea::App;
using engine::GameObject;
using engine::testing::Harness;
using test_support::count_named;

namespace {}  // namespace

TEST(App, FirstAccessBootsOneRootWithOneChildPerManager) {
    Harness h;
    // This access triggers the boot. Asking for one manager creates them all, in the order listed
    // below.
    dinosea::MgrTool& tool = App::MgrTool();
    EXPECT_EQ(count_named("App"), 1u);
    GameObject* root = GameObject::find("App");
    ASSERT_NE(root, nullptr);
    std::vector<std::string> children;
    for (GameObject* c : root->children()) children.push_back(c->name());
    EXPECT_EQ(children, (std::vector<std::string>{"MgrData", "MgrTool", "MgrResource", "MgrBundle",
                                                  "MgrAudio", "MgrPrefab", "MgrLevel"}));
    EXPECT_TRUE(h.logged("<color=#ff0000>RELEASE</color>"));
    EXPECT_EQ(&App::MgrTool(), &tool);
    // MgrConfig is the App component on the root itself, which is why no child bears that name.
    EXPECT_EQ(&App::MgrConfig(), root->get_component<App>());
}

TEST(App, TheRootAndItsManagersSurviveASceneChange) {
    Harness h;
    h.load_scene_data("one", {{"objects", nlohmann::json::array()}});
    // The manager is created while scene one is loaded, so it would be lost with that scene if the
    // root were not kept.
    dinosea::MgrAudio* audio = &App::MgrAudio();
    h.load_scene_data("two", {{"objects", nlohmann::json::array()}});
    h.step();
    EXPECT_EQ(&App::MgrAudio(), audio);
    EXPECT_EQ(count_named("App"), 1u);
}

TEST(App, ASecondRootGoneLeavesTheFirstRootsManagersInPlace) {
    Harness h;
    dinosea::MgrTool* tool = &App::MgrTool();
    auto t = h.engine().templates().find("App", true);
    ASSERT_TRUE(t);
    // A second root is made straight from the template, past the accessors. Destroying it must not
    // clear the references to the first root, or the next access would fail or boot another.
    GameObject* second = GameObject::instantiate(*t);
    ASSERT_NE(second, nullptr);
    GameObject::destroy_now(second);
    EXPECT_EQ(&App::MgrTool(), tool);
    App::MgrAudio();
    App::MgrLevel();
    EXPECT_EQ(count_named("App"), 1u);
}

TEST(App, FirstRunIsTrueOnlyOnTheFirstLaunch) {
    {
        // The block ends the first engine before the second one starts.
        Harness first;
        App::MgrConfig();
        EXPECT_TRUE(App::FirstRun);
        EXPECT_EQ(engine::Prefs::instance().get_string("FirstRun"), "false");
    }
    Harness later;  // a launch whose preferences already hold the key
    // The key has to be stored before MgrConfig boots the root, because the flag is decided during
    // that boot.
    engine::Prefs::instance().set_string("FirstRun", "false");
    App::MgrConfig();
    EXPECT_FALSE(App::FirstRun);
    EXPECT_EQ(engine::Prefs::instance().get_string("FirstRun"), "false");
}

TEST(App, FrameRateIsSetOnPhonesOnly) {
    const std::pair<engine::Platform, int> cases[] = {{engine::Platform::Desktop, 30},
                                                      {engine::Platform::Android, 60},
                                                      {engine::Platform::IPhone, 60}};
    for (auto [platform, expected] : cases) {
        Harness::Options o;
        o.platform = platform;
        Harness h(o);
        // 30 acts as a marker set before the boot: desktop must leave it alone, while both phone
        // platforms replace it with 60.
        engine::Time::set_target_frame_rate(30);
        App::MgrConfig();
        EXPECT_EQ(engine::Time::target_frame_rate(), expected);
    }
}

TEST(App, AMissingRootTemplateStillGivesAWorkingRoot) {
    Harness::Options o;
    o.generated_dir = "";
    // With the template sources redirected, the lookup of the root template fails. The boot logs
    // this and builds a root anyway.
    o.assets_dir = std::filesystem::temp_directory_path() / "dinosea-no-assets";
    Harness h(o);
    App::MgrData().num = 3;
    EXPECT_TRUE(h.logged("The template \"App\" is missing"));
    // Reading back the 3 shows that both accesses reach the same MgrData.
    EXPECT_EQ(App::MgrData().num, 3);
    EXPECT_EQ(count_named("App"), 1u);
}

TEST(App, EveryEditionIsReadFromTheTemplateAndOnlyHuaWeiFreeAsksForAnUpdate) {
    using dinosea::ExportType;
    struct Case {
        const char* name;
        ExportType edition;
    };
    const Case cases[] = {
        {"GoogleFree", ExportType::GoogleFree}, {"GooglePaid", ExportType::GooglePaid},
        {"AmazonFree", ExportType::AmazonFree}, {"AmazonPaid", ExportType::AmazonPaid},
        {"HuaWeiFree", ExportType::HuaWeiFree}, {"HuaWeiPaid", ExportType::HuaWeiPaid},
        {"ApplePay", ExportType::ApplePay}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is declared before the harness, so it is destroyed after it. The template
        // must be written before the harness starts on those options.
        test_support::DataFolder data;
        framework_test::write_app_template(data, c.name, "Bundle");
        Harness h(data.options());
        EXPECT_EQ(App::MgrConfig()._ExportType, c.edition);
        EXPECT_EQ(App::MgrConfig()._AssetType, dinosea::AssetType::Bundle);
        // Stays empty for every edition but HuaWeiFree. Comparing the whole list also rules out
        // other native calls during the boot.
        std::vector<std::string> expected;
        if (c.edition == ExportType::HuaWeiFree) expected.push_back("HWCheckUpdate");
        EXPECT_EQ(engine::Host::instance().native_calls(), expected);
    }
}
