/*
 * Packs a scene, a template and a texture into bundle files, then opens them, loads from them and
 * unloads them through a running engine. The fixture's options() writes every bundle before the
 * harness is built, so the engine starts with a finished data folder. Opens and async loads are
 * requests: a test makes one, steps a frame, and only then reads done(), error() and the result.
 * The destroyed_ counter records when unloading a bundle also destroys a texture loaded from it.
 */
#include <gtest/gtest.h>

#include "engine/assets/Bundle.h"
#include "engine/assets/BundlePacker.h"
#include "engine/assets/Bundles.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "tests/engine/assets/TempFolder.h"

namespace {

using engine::Bundle;
using engine::BundleOpenOperation;
using engine::Bundles;
using engine::ResourceData;
using engine::Template;
using engine::testing::Harness;
using engine::testing::TempFolder;

struct FakeTexture {
    std::string bytes;
};

// Opens a bundle, takes one template from it and unloads it, as a game manager does.
class TemplateFetcher : public engine::Component {
  public:
    std::string address;
    std::shared_ptr<const Template> received;
    bool finished = false;

    // Suspends twice, once until the bundle is open and once until the template is loaded.
    // finished is set outside the if, so a failed open also ends the routine, with received left
    // null; a caller waiting on finished is not stuck.
    engine::Routine IE_Fetch() {
        auto open = Bundles::instance().open_async(address);
        co_await engine::wait_operation(open);
        if (auto bundle = open->bundle()) {
            auto load = bundle->load_async<Template>("Fish");
            co_await engine::wait_operation(load);
            // The shared pointer is taken before unload(false), so the template stays usable after
            // its bundle is gone.
            received = load->asset();
            bundle->unload(false);
        }
        finished = true;
    }
};

// A packaged data folder with a scene and a template that exist only as bundles.
class BundlesTest : public ::testing::Test {
  protected:
    // Building harness_ calls options(), which writes into assets_ and generated_; this works
    // because both are declared before harness_. destroyed_ comes after it and has no value yet at
    // that point, so options() must not touch it.
    BundlesTest() : harness_(options()) {
        auto& resources = harness_.engine().service<engine::Resources>();
        // The last argument is the destroy callback. It counts into destroyed_, which is how the
        // unload test tells unload(true) from unload(false).
        resources.register_type<FakeTexture>(
            {".png"},
            [](const ResourceData& d) {
                // The bytes are copied into the texture, so it does not depend on the lifetime of
                // the data passed in.
                return std::make_shared<const FakeTexture>(FakeTexture{d.bytes});
            },
            [this](const FakeTexture&) { ++destroyed_; });
    }

    Harness::Options options() {
        // The loose source files are deleted when this local goes out of scope, so a scene or
        // template found later can have come only from a packed bundle.
        TempFolder source;
        source.write("Scenes/s_bundle.json", R"({"objects": [{"name": "FromBundle"}]})");
        source.write("Resources/Prefabs/Fish.json", R"({"name": "Fish", "tag": "Fish"})");
        source.write("Resources/Prefabs/Shell.png", "pixels");
        // Each source file becomes a bundle named after its stem: Resources/Prefabs/Fish.json is
        // opened below as Fish.bundle.
        auto report = engine::pack_bundles({source.path()}, generated_ / "Bundles");
        // EXPECT is needed here, because the ASSERT macros return without a value and this
        // function returns Options.
        EXPECT_TRUE(report.errors.empty());
        generated_.write("Bundles/garbage.bundle", "this is not an archive");
        generated_.write("Bundles/empty.bundle", "");
        Harness::Options o;
        o.assets_dir = assets_.path();
        o.generated_dir = generated_.path();
        return o;
    }

    Bundles& bundles() { return harness_.engine().service<Bundles>(); }
    std::string url(const std::string& file) {
        return "file://" + (generated_ / ("Bundles/" + file)).string();
    }

    // Steps one whole frame, so other requests still pending move on too. A failed open is
    // reported but does not stop the test, and the caller then gets a null pointer.
    std::shared_ptr<Bundle> open(const std::string& address) {
        auto op = bundles().open_async(address);
        harness_.step();
        EXPECT_TRUE(op->done());
        EXPECT_EQ(op->error(), "");
        return op->bundle();
    }

    // Members are destroyed in reverse order, so the engine shuts down before its folders are
    // removed.
    TempFolder assets_, generated_;
    Harness harness_;
    int destroyed_ = 0;
};

TEST_F(BundlesTest, OpensInALaterFrameAndLoadsAssetsByNameAndType) {
    auto op = bundles().open_async(url("Fish.bundle"));
    // Even a small local file is not opened within the call itself, so callers must wait for the
    // operation.
    EXPECT_FALSE(op->done());
    harness_.step();
    ASSERT_TRUE(op->done());
    ASSERT_TRUE(op->bundle());
    Bundle& fish = *op->bundle();

    auto tmpl = fish.load<Template>("Fish");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->name(), "Fish");
    // Comparing pointers shows that both names lead to one shared object, not to two equal copies.
    EXPECT_EQ(fish.load<Template>("Prefabs/Fish"), tmpl) << "full path or short name";
    EXPECT_FALSE(fish.load<FakeTexture>("Fish")) << "a wrong type counts as missing";
    EXPECT_FALSE(fish.load<Template>("Shark"));
    // While loaded, the template library finds the bundle's templates too.
    EXPECT_TRUE(harness_.engine().templates().find("Prefabs/Fish", true));
}

// Three loads from two bundles are requested together and finish in the same step. The missing one
// also becomes done, with a null asset and an error that contains the requested name, so waiting
// on it ends.
TEST_F(BundlesTest, LoadsAssetsAsynchronously) {
    auto fish = open(url("Fish.bundle"));
    auto shell_bundle = open(url("Shell.bundle"));
    auto found = fish->load_async<Template>("Fish");
    auto missing = fish->load_async<Template>("Nothing");
    auto shell = shell_bundle->load_async<FakeTexture>("Shell");
    EXPECT_FALSE(found->done());
    harness_.step();
    ASSERT_TRUE(found->done() && missing->done() && shell->done());
    EXPECT_EQ(found->asset()->name(), "Fish");
    EXPECT_FALSE(missing->asset());
    EXPECT_NE(missing->error().find("Nothing"), std::string::npos);
    EXPECT_EQ(shell->asset()->bytes, "pixels");
}

// Missing.bundle drives the path where the open fails: the routine must still finish and received
// must stay null. No bundle is left loaded in either pass, because the routine unloads the one it
// opened.
TEST_F(BundlesTest, RoutinesWaitForOpeningAndLoading) {
    for (const char* file : {"Fish.bundle", "Missing.bundle"}) {
        auto* fetcher = engine::GameObject::create("Fetcher")->add_component<TemplateFetcher>();
        // The address is set before the routine is made, since the routine's first statement reads
        // it.
        fetcher->address = url(file);
        fetcher->start_routine(fetcher->IE_Fetch());
        ASSERT_TRUE(harness_.run_until([&] { return fetcher->finished; }, 1)) << file;
        EXPECT_EQ(fetcher->received != nullptr, std::string(file) == "Fish.bundle") << file;
        EXPECT_TRUE(bundles().loaded_bundles().empty()) << file;
    }
}

TEST_F(BundlesTest, ScenesInALoadedBundleLoadByName) {
    auto& scenes = harness_.engine().scenes();
    // The name is unknown until the bundle opens, which proves that the later load is served by
    // the bundle.
    EXPECT_FALSE(scenes.exists("s_bundle"));
    auto bundle = open(url("s_bundle.bundle"));
    ASSERT_TRUE(scenes.load("s_bundle"));
    harness_.step();
    EXPECT_EQ(scenes.active_name(), "s_bundle");
    bundle->unload(false);
    EXPECT_FALSE(scenes.exists("s_bundle"));
    EXPECT_EQ(scenes.active_name(), "s_bundle") << "the loaded scene stays";
}

// With activation held, the load goes nearly to the end and waits there, however many frames pass.
// Allowing it lets the next step finish the load and make the scene active.
TEST_F(BundlesTest, ABundleSceneWaitsForHeldActivation) {
    auto& scenes = harness_.engine().scenes();
    auto bundle = open(url("s_bundle.bundle"));
    auto load = scenes.load_async("s_bundle");
    ASSERT_TRUE(load);
    load->allow_activation = false;
    harness_.step(3);
    EXPECT_GE(load->progress(), 0.85f);
    EXPECT_FALSE(load->done());
    load->allow_activation = true;
    harness_.step();
    EXPECT_TRUE(load->done());
    EXPECT_EQ(load->error(), "");
    EXPECT_EQ(scenes.active_name(), "s_bundle");
}

TEST_F(BundlesTest, UnloadKeepsOrDestroysWhatWasLoaded) {
    for (bool destroy : {false, true}) {
        // Both passes share the counter, so it starts again from zero each time.
        destroyed_ = 0;
        auto bundle = open(url("Shell.bundle"));
        auto shell = bundle->load<FakeTexture>("Shell");
        ASSERT_TRUE(shell);
        bundle->unload(destroy);
        EXPECT_FALSE(bundle->loaded());
        EXPECT_EQ(destroyed_, destroy ? 1 : 0);
        EXPECT_EQ(shell->bytes, "pixels") << "a holder's asset stays valid memory either way";
        EXPECT_FALSE(bundle->load<FakeTexture>("Shell")) << "nothing loads from an unloaded bundle";
        EXPECT_TRUE(bundles().loaded_bundles().empty());
    }
}

TEST_F(BundlesTest, RefusesAnythingButLocalPackagedFiles) {
    TempFolder elsewhere;
    // This file exists, so the two refusals that point at it are about where it lies, not about a
    // failed read.
    elsewhere.write("Fish.bundle", "");
    struct Case {
        std::string address;
        std::string error_part;
    };
    // The first group lies in the data folder but is absent, damaged or badly escaped; in Bad%zz
    // the two characters after the percent sign are not hex digits. The next group is turned down
    // for its scheme or host, even the loopback address, and the one after it for leading out of
    // the data folder.
    const Case cases[] = {
        {url("Missing.bundle"), "cannot read"},
        {url("garbage.bundle"), "not a bundle"},
        {url("empty.bundle"), "not a bundle"},
        {url("Bad%zz.bundle"), "bad escape"},
        {"https://example.com/Fish.bundle", "only local"},
        {"http://127.0.0.1/Fish.bundle", "only local"},
        {"ftp://example.com/Fish.bundle", "only local"},
        {"file://example.com/Fish.bundle", "only local"},
        {"file://" + (elsewhere / "Fish.bundle").string(), "outside"},
        {(elsewhere / "Fish.bundle").string(), "outside"},
        {"../../../../etc/hostname", "outside"},
        {"", "not a bundle address"},
    };
    for (const auto& c : cases) {
        auto op = bundles().open_async(c.address);
        harness_.step();
        ASSERT_TRUE(op->done()) << c.address;
        // A refusal still completes the operation: done is true, the bundle is null and the reason
        // is in error().
        EXPECT_FALSE(op->bundle()) << c.address;
        EXPECT_NE(op->error().find(c.error_part), std::string::npos)
            << c.address << " -> " << op->error();
    }
    // These two opens must succeed, so the refusals above are not simply turning down every
    // unusual spelling. %2E decodes to a dot, which gives Fish.bundle.
    EXPECT_TRUE(open("Fish.bundle")) << "a relative path is taken from the data folder";
    EXPECT_TRUE(open(url("Fish%2Ebundle"))) << "escapes in a file URL are decoded";
}

TEST_F(BundlesTest, CachedOpensReuseTheFileOfTheSameVersion) {
    auto first = bundles().open_cached_async(url("Fish.bundle"), 1);
    harness_.step();
    ASSERT_TRUE(first->bundle());
    // With the file gone, only the cache can serve a later open.
    std::filesystem::remove(generated_ / "Bundles/Fish.bundle");

    auto again = bundles().open_cached_async(url("Fish.bundle"), 1);
    auto newer = bundles().open_cached_async(url("Fish.bundle"), 2);
    harness_.step();
    EXPECT_TRUE(again->bundle()) << "version 1 comes from the cache";
    EXPECT_TRUE(again->bundle()->load<Template>("Fish"));
    EXPECT_FALSE(newer->bundle()) << "version 2 must read the file, which is gone";
    // The failed open of version 2 neither adds an entry nor pushes out version 1.
    EXPECT_EQ(bundles().cached_count(), 1u);
}

TEST_F(BundlesTest, ClearingTheCacheDoesNotSpoilAnOpenUnderWay) {
    auto op = bundles().open_cached_async(url("Fish.bundle"), 0);
    // The cache is emptied between the request and the frame that completes it, and the open must
    // still deliver a working bundle.
    bundles().clear_cache();
    harness_.step();
    ASSERT_TRUE(op->bundle());
    EXPECT_TRUE(op->bundle()->load<Template>("Fish"));
    bundles().clear_cache();
    EXPECT_EQ(bundles().cached_count(), 0u);
    EXPECT_TRUE(op->bundle()->load<Template>("Fish")) << "an open bundle keeps its own bytes";
}

}  // namespace
