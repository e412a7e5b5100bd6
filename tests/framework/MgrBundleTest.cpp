/*
 * Runs the bundle manager's load routines on bundles packed into a build folder and checks what
 * the handlers receive and which bundles stay registered. Routines are only started by a test; the
 * harness then has to be stepped for them to get anywhere, so results arrive through handlers that
 * write to local variables. The manager is reached through App while a harness is alive. The last
 * test needs no bundles and looks at the address alone, once per platform.
 */
#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "framework/app/App.h"
#include "framework/managers/MgrBundle.h"
#include "tests/framework/support/BundleBuild.h"

using dinosea::App;
using engine::Template;
using engine::testing::Harness;
using framework_test::BundleBuild;

namespace {

// Bundles "Fish" and "Crab", one template each.
class MgrBundleTest : public ::testing::Test {
  protected:
    // The member h is initialised from build.options() before this body runs, so the harness is
    // already up when the files are written and packed. That works because no bundle is asked for
    // until the test body.
    MgrBundleTest() {
        build.source().write("Resources/Prefabs/Fish.json", {{"name", "Fish from a bundle"}});
        build.source().write("Resources/Prefabs/Crab.json", {{"name", "Crab"}});
        build.pack();
    }
    // Must stay declared before h, whose initialiser reads it; destruction runs the other way, so
    // the harness ends while the build still exists.
    BundleBuild build;
    Harness h{build.options()};
};

}  // namespace

TEST_F(MgrBundleTest, AnAssetFromABundleNotYetLoadedIsHandedOverAndTheBundleUnloaded) {
    auto& bundles = App::MgrBundle();
    std::shared_ptr<const Template> got;
    int calls = 0;
    bundles.start_routine(bundles.IE_LoadAsset<Template>(
        "Fish", "Fish",
        [&](std::shared_ptr<const Template> t) {
            got = t;
            ++calls;
        },
        true));
    ASSERT_TRUE(h.run_until([&] { return calls > 0; }, 1.0f));
    EXPECT_EQ(got->data().value("name", ""), "Fish from a bundle");
    // No frame runs between run_until returning and this check, so the unload may not lag behind
    // the handler by further frames.
    EXPECT_FALSE(bundles.Contains("Fish"));
    // The extra frames would expose a second call of the handler.
    h.run_for(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST_F(MgrBundleTest, TwoRequestsForOneBundleInAFrameEachGetTheirAsset) {
    auto& bundles = App::MgrBundle();
    std::vector<std::string> got;
    auto take = [&](std::shared_ptr<const Template> t) {
        got.push_back(t->data().value("name", ""));
    };
    bundles.start_routine(bundles.IE_LoadAsset<Template>("Fish", "Fish", take, true));
    bundles.start_routine(bundles.IE_LoadAssetAsync<Template>("Fish", "Fish", take, true));
    bundles.start_routine(bundles.IE_LoadCacheAsset<Template>("Fish", "Fish", take, true));
    h.run_for(0.5f);
    // Comparing with three copies checks the number of calls and the content of each at once.
    EXPECT_EQ(got, std::vector<std::string>(3, "Fish from a bundle"));
    EXPECT_FALSE(bundles.Contains("Fish")) << "unloaded once the last one has its asset";
}

TEST_F(MgrBundleTest, AMissingBundleOrAssetIsLoggedAndNoHandlerRuns) {
    auto& bundles = App::MgrBundle();
    int calls = 0;
    auto count = [&](std::shared_ptr<const Template>) { ++calls; };
    bundles.start_routine(bundles.IE_LoadAssetAsync<Template>("Whale", "Whale", count, true));
    // The bundle "Fish" exists but holds no "Crab", so this request fails only after its bundle
    // has loaded.
    bundles.start_routine(bundles.IE_LoadCacheAsset<Template>("Fish", "Crab", count, true));
    h.run_for(0.5f);
    EXPECT_EQ(calls, 0);
    // Both requests fail, yet exactly one Error entry is expected between them.
    EXPECT_EQ(h.count_logged(engine::LogKind::Error), 1u);
    EXPECT_TRUE(h.logged("Whale"));
    EXPECT_FALSE(bundles.Contains("Whale"));
    EXPECT_FALSE(bundles.Contains("Fish")) << "unloaded all the same";
}

TEST_F(MgrBundleTest, ClearUnloadsEveryBundle) {
    auto& bundles = App::MgrBundle();
    bundles.start_routine(bundles.IE_LoadBundle("Fish"));
    bundles.start_routine(bundles.IE_LoadCacheBundle("Crab"));
    ASSERT_TRUE(h.run_until([&] { return bundles.m_Bundlers.size() == 2; }, 1.0f));
    // The entry is copied out before Clear empties the map, so its state can still be asked
    // afterwards.
    auto fish = bundles.m_Bundlers["Fish"];
    bundles.Clear(true);
    EXPECT_TRUE(bundles.m_Bundlers.empty());
    EXPECT_FALSE(fish->loaded());
    EXPECT_EQ(engine::Engine::current().templates().find("Prefabs/Fish", true), nullptr);
}

TEST(MgrBundle, TheBundleAddressHasNoSchemeOnAndroidOnly) {
    for (auto platform : {engine::Platform::Desktop, engine::Platform::Android}) {
        Harness::Options o;
        o.platform = platform;
        Harness h(o);
        const std::string& url = App::MgrBundle().m_URL;
        // With a start position of 0, rfind can match only at the very beginning, so this is a
        // "starts with" test.
        EXPECT_EQ(url.rfind("file://", 0) == 0, platform != engine::Platform::Android) << url;
        EXPECT_EQ(url.back(), '/');
    }
}
