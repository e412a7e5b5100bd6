/*
 * Checks how prefab copies, sprite names and templates are handed to their callers, from packaged
 * resources and from bundles. The difference that matters is timing: packaged requests call the
 * handler before returning, while bundle requests call it in a later frame, so those tests step
 * the harness first. Handlers write to local variables, and a counter that stays at zero shows
 * that a failed request calls nobody. The last two tests cover delayed destruction and the number
 * gate, whose setup function is static and has to be put back.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiRoot.h"
#include "framework/app/App.h"
#include "framework/managers/MgrPrefab.h"
#include "framework/managers/MgrResource.h"
#include "framework/managers/MgrTool.h"
#include "tests/framework/support/BundleBuild.h"

using dinosea::App;
using dinosea::PrefabFrom;
using dinosea::ResourceRoot;
using engine::GameObject;
using engine::testing::Harness;
using framework_test::BundleBuild;

namespace {

// The name and sprite are free of the file name, so two templates stored under one path can be
// told apart by what they produce.
nlohmann::json fish_template(const char* name, const char* sprite) {
    return {{"name", name},
            {"components", {{{"type", "SpriteRenderer"}, {"fields", {{"sprite", sprite}}}}}}};
}

}  // namespace

TEST(MgrResource, LooksUpEachFolderByItsPrefix) {
    test_support::DataFolder data;
    data.write("Resources/Prefabs/Fish.json", {{"name", "Fish"}});
    data.write("Resources/Jsons/Config.json", {{"a", 1}});
    Harness h(data.options());
    auto& res = App::MgrResource();
    EXPECT_NE(res.Load<engine::Template>("Fish", ResourceRoot::PrefabRoot), nullptr);
    EXPECT_NE(res.Load<engine::Template>("Prefabs/Fish", ResourceRoot::Root), nullptr);
    // The file exists, but not below "Audios/": the prefix decides where to look and there is no
    // fallback to other folders.
    EXPECT_EQ(res.Load<engine::Template>("Fish", ResourceRoot::AudioRoot), nullptr);
    // A value outside the enum has to give null like a missing file.
    EXPECT_EQ(res.Load<engine::Template>("Fish", static_cast<ResourceRoot>(9)), nullptr);
    EXPECT_EQ(dinosea::MgrResource::Prefix(ResourceRoot::AudioRoot), "Audios/");
    EXPECT_EQ(res.JsonRead("Config"), "{\n  \"a\": 1\n}");
    // Checked before the failing read, so the same message found afterwards must come from that
    // read.
    EXPECT_FALSE(h.logged("this is jsons is null !"));
    EXPECT_EQ(res.JsonRead("Missing"), std::nullopt);
    EXPECT_TRUE(h.logged("this is jsons is null !"));
}

TEST(MgrPrefab, PackagedCopiesArePlacedAndHandedOverAtOnce) {
    test_support::DataFolder data;
    data.write("Resources/Prefabs/Fish.json", fish_template("Fish", "fish"));
    Harness h(data.options());
    auto& prefab = App::MgrPrefab();
    auto* parent = GameObject::create("parent");
    parent->transform().set_position({10, 0, 0});
    GameObject* free = nullptr;
    GameObject* child = nullptr;
    prefab.Create(
        "Fish", {1, 2, 0}, [&](GameObject* g) { free = g; }, PrefabFrom::Resources);
    prefab.Create(parent, "Fish", {1, 2, 0}, [&](GameObject* g) { child = g; });
    // No frame has been stepped since the requests, so both handlers must have run inside Create.
    ASSERT_NE(free, nullptr);
    ASSERT_NE(child, nullptr);
    EXPECT_FLOAT_EQ(free->transform().position().x, 1);
    EXPECT_EQ(child->parent(), parent);
    // The position given is local to the parent: 10 for the parent plus 1 for the copy makes 11.
    EXPECT_FLOAT_EQ(child->transform().position().x, 11);

    std::string sprite;
    prefab.CreateSprite("Fish", [&](const std::string& s) { sprite = s; });
    EXPECT_EQ(sprite, "fish");
    int calls = 0;
    prefab.Create("Nothing", {0, 0, 0}, [&](GameObject*) { ++calls; });
    prefab.CreateSprite("Nothing", [&](const std::string&) { ++calls; });
    EXPECT_EQ(calls, 0) << "a missing template calls no handler";
}

TEST(MgrPrefab, ASourceOutsideTheKnownOnesGivesNothing) {
    test_support::DataFolder data;
    data.write("Resources/Prefabs/Fish.json", fish_template("Fish", "fish"));
    Harness h(data.options());
    auto& prefab = App::MgrPrefab();
    // A source value that none of the three methods knows; it must neither call a handler nor fall
    // back to a default source.
    const auto odd = static_cast<PrefabFrom>(7);
    int calls = 0;
    prefab.Create(
        "Fish", {0, 0, 0}, [&](GameObject*) { ++calls; }, odd);
    prefab.CreateSprite(
        "Fish", [&](const std::string&) { ++calls; }, odd);
    prefab.PreLoad(
        "Fish", [&](auto) { ++calls; }, odd);
    // Gives a late handler the chance to run, since a bundle request would answer only after some
    // frames.
    h.run_for(0.2f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(GameObject::find("Fish"), nullptr);
}

TEST(MgrPrefab, InABundleBuildTemplatesComeFromTheirBundlesInALaterFrame) {
    BundleBuild build;
    // The same path exists in both places with different contents, so the name and sprite show
    // which source was used.
    build.packaged().write("Resources/Prefabs/Big Fish.json", fish_template("packaged", "fish"));
    build.source().write("Resources/Prefabs/Big Fish.json", fish_template("bundled", "whale"));
    build.pack();
    // The space in the prefab name becomes a plus sign in the bundle's file name.
    ASSERT_TRUE(std::filesystem::exists(build.bundle_folder() / "Big+Fish.bundle"));
    Harness h(build.options());
    auto& prefab = App::MgrPrefab();
    GameObject* copy = nullptr;
    std::string sprite;
    std::shared_ptr<const engine::Template> tmpl;
    prefab.Create("Big Fish", {3, 0, 0}, [&](GameObject* g) { copy = g; });
    EXPECT_EQ(copy, nullptr) << "not before a later frame";
    ASSERT_TRUE(h.run_until([&] { return copy != nullptr; }, 1.0f));
    EXPECT_EQ(copy->name(), "bundled");
    EXPECT_FLOAT_EQ(copy->transform().position().x, 3);
    prefab.CreateSprite("Big Fish", [&](const std::string& s) { sprite = s; });
    // Asks for the packaged copy by name even in a bundle build. It is handed over within the
    // call, so tmpl can be read straight away while the sprite request above still waits.
    prefab.PreLoad(
        "Big Fish", [&](auto t) { tmpl = t; }, PrefabFrom::Resources);
    EXPECT_EQ(tmpl->data().value("name", ""), "packaged");
    ASSERT_TRUE(h.run_until([&] { return !sprite.empty(); }, 1.0f));
    EXPECT_EQ(sprite, "whale");
}

TEST(MgrPrefab, TwoCopiesAskedForInOneFrameAreBothMade) {
    BundleBuild build;
    build.source().write("Resources/Prefabs/Fish.json", fish_template("Fish", "fish"));
    build.pack();
    Harness h(build.options());
    int made = 0;
    App::MgrPrefab().Create("Fish", {0, 0, 0}, [&](GameObject*) { ++made; });
    App::MgrPrefab().Create("Fish", {1, 0, 0}, [&](GameObject*) { ++made; });
    h.run_for(0.3f);
    // The second request must not lose its copy because the first one has finished with the shared
    // bundle.
    EXPECT_EQ(made, 2);
}

TEST(MgrPrefab, ACopyFromABundleIsDroppedWhenItsParentDiedMeanwhile) {
    BundleBuild build;
    build.source().write("Resources/Prefabs/Fish.json", fish_template("Fish", "fish"));
    build.pack();
    Harness h(build.options());
    auto* parent = GameObject::create("parent");
    int calls = 0;
    App::MgrPrefab().Create(parent, "Fish", [&](GameObject*) { ++calls; });
    // The parent dies after the request but before any frame, so the bundle's answer comes when
    // there is nothing left to attach to. The copy must not turn up without a parent either.
    GameObject::destroy(parent);
    h.run_for(0.3f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(GameObject::find("Fish"), nullptr);
}

TEST(MgrPrefab, UnloadDestroysNowOrAfterItsDelayUnlessTheSceneChanges) {
    Harness h;
    h.load_scene_data("one", {{"objects", nlohmann::json::array()}});
    auto& prefab = App::MgrPrefab();
    // A Ref tests false once its object is destroyed, so the checks below never touch a dead
    // pointer.
    engine::Ref<GameObject> now(GameObject::create("now"));
    engine::Ref<GameObject> later(GameObject::create("later"));
    engine::Ref<GameObject> kept(GameObject::create("kept"));
    kept->keep_across_scenes();
    prefab.Unload(now.get(), 0);
    prefab.Unload(later.get(), 2);
    prefab.Unload(kept.get(), 2);
    // With a delay of 0 the object is gone after a single step.
    h.step();
    EXPECT_FALSE(now);
    // Ends just short of the two-second delay; the next 0.2 s carries it past, so the two checks
    // enclose the moment of destruction.
    h.run_for(1.9f);
    EXPECT_TRUE(later);
    h.run_for(0.2f);
    EXPECT_FALSE(later);
    EXPECT_FALSE(kept) << "a persistent object goes after its delay too";

    engine::Ref<GameObject> persistent(GameObject::create("persistent"));
    persistent->keep_across_scenes();
    prefab.Unload(persistent.get(), 1);
    App::MgrTool().Clear();  // what every scene change does
    // Runs past the one-second delay. The object is still there because Clear dropped the pending
    // unload.
    h.run_for(1.5f);
    EXPECT_TRUE(persistent);
}

TEST(MgrPrefab, TheNumberGateOpensUnderTheUiRootAndIsSetUpByTheRegisteredGate) {
    Harness h;
    auto& prefab = App::MgrPrefab();
    // The gate is static and outlives this harness, so the current one is saved here and put back
    // further down. The test's own gate captures local variables by reference and must not remain
    // set after they are gone.
    const dinosea::MgrPrefab::GateInit game_gate = dinosea::MgrPrefab::NumLockGate();
    dinosea::MgrPrefab::SetNumLockGate({});
    // Without a UI root there is nowhere to hang the view, so the result is null and no view is
    // made.
    EXPECT_EQ(prefab.CreateNumLockView([] {}), nullptr);
    EXPECT_TRUE(h.logged("no UI root"));

    auto* ui = GameObject::create("UI Root");
    ui->add_component<engine::UiRoot>();
    GameObject* view = prefab.CreateNumLockView([] {});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->parent(), ui);
    // A missing gate doesn't prevent the view: it is created under the root and handed back, and
    // the gap is just logged.
    EXPECT_TRUE(h.logged("no gate is registered"));

    int opened = 0, passed = 0;
    dinosea::MgrPrefab::SetNumLockGate([&](GameObject& v, std::function<void()> on_success) {
        // The gate is called when the view already has its parent, so it may rely on its place in
        // the tree.
        EXPECT_EQ(v.parent(), ui);
        ++opened;
        // Calls back at once, which shows that the handler passed to CreateNumLockView reaches the
        // gate and runs when the gate says so.
        on_success();
    });
    prefab.CreateNumLockView([&] { ++passed; });
    dinosea::MgrPrefab::SetNumLockGate(game_gate);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(passed, 1);
}
