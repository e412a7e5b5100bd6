/*
 * Checks how MgrLevel carries out scene changes for each load type: when fades and scenes happen,
 * where the new scene comes from, what is released on the way, and how a failed load recovers. A
 * test first writes its scenes to a data folder, then builds the harness on that folder, loads
 * "from" and asks for a change, because the engine needs the files in place. Timeline turns the
 * run into timed marks that are compared with an expected list. FadeScene's m_Dir is the shared
 * sign of the screen's state: above zero means fading to, or resting under, the white overlay.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "engine/assets/Bundles.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/SpriteWidget.h"
#include "engine/ui/TapListener.h"
#include "engine/ui/TextureWidget.h"
#include "framework/app/App.h"
#include "framework/behaviours/BackKeyHandler.h"
#include "framework/behaviours/FadeScene.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrBundle.h"
#include "framework/managers/MgrLevel.h"
#include "framework/managers/MgrTool.h"
#include "support/DataFolder.h"
#include "tests/framework/support/BundleBuild.h"

using dinosea::App;
using dinosea::FadeScene;
using dinosea::LoadType;
using engine::GameObject;
using engine::testing::Harness;
using test_support::DataFolder;

namespace {

// Stands in for a scene's back-key handler, which scene changes remove.
class BackKeyStub : public dinosea::BackKeyHandler {
  protected:
    // Empty because the tests look at whether the object still exists, not at what the key does.
    void OnBackHeld() override {}
};

}  // namespace

ENGINE_COMPONENT(BackKeyStub) {}

namespace {

// The time is absolute game time; expect_timeline subtracts the start of the request before
// comparing.
struct Mark {
    std::string what;
    double at;
};

// Steps the game and notes, with their game time, every fade start and scene change.
class Timeline {
  public:
    explicit Timeline(Harness& h) : h_(h) {}
    void run(float seconds) {
        // The end is measured in game time, so the run does not depend on how fast the test
        // machine is.
        double end = engine::Time::now() + seconds;
        while (engine::Time::now() < end) {
            h_.step();
            note();
        }
    }
    void note() {
        auto& scenes = h_.engine().scenes();
        // The scene is looked at before the fade, so when both change in one frame the scene's
        // mark comes first. The expected lists rely on this, as in "scene Loading" and "fade in",
        // both at 0.8.
        if (scenes.active_name() != scene_) {
            scene_ = scenes.active_name();
            marks_.push_back({"scene " + scene_, engine::Time::now()});
        }
        float dir = FadeScene::Fade().m_Dir;
        // Compares with the last frame's direction, so a mark is the start of a fade, never its
        // end. A direction that changes and changes back between two calls leaves no mark.
        if (dir != dir_) {
            dir_ = dir;
            marks_.push_back({dir > 0 ? "fade out" : "fade in", engine::Time::now()});
        }
    }
    const std::vector<Mark>& marks() const { return marks_; }

  private:
    Harness& h_;
    std::string scene_;
    // Starts as fading in, so a game that begins with a clear screen produces no fade mark.
    // expect_change_to_follow counts on that when it drops a single mark.
    float dir_ = -1;
    std::vector<Mark> marks_;
};

// Times here are seconds after the request, with its delay included.
struct Expected {
    const char* what;
    double at;
};

void expect_timeline(const std::vector<Mark>& got, const std::vector<Expected>& want,
                     double start) {
    // Stops this function on a length mismatch, since the loop indexes got by the length of want.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].what, want[i].what) << i;
        // Some expected marks lie closer together than this tolerance, such as 0.83 and 0.85;
        // their order is checked by name and position in the list, not by time.
        EXPECT_NEAR(got[i].at - start, want[i].at, 0.05) << got[i].what;
    }
}

// Loads "from", asks for "to" with a 0.5 s delay and checks what follows against `want`.
void expect_change_to_follow(Harness& h, LoadType type, const std::vector<Expected>& want) {
    h.load_scene("from");
    Timeline t(h);
    // Records "scene from" before the request, so that exactly one mark precedes the change and
    // can be dropped below.
    t.note();
    double start = engine::Time::now();
    ASSERT_TRUE(App::MgrLevel().Load("to", 0.5f, type));
    // Outlasts the longest timeline, which ends at 2.1 s, so an unwanted late mark would also be
    // caught.
    t.run(3.0f);
    std::vector<Mark> marks(t.marks().begin() + 1, t.marks().end());  // drop "scene from"
    expect_timeline(marks, want, start);
}

}  // namespace

TEST(MgrLevel, EachLoadTypeFollowsItsTimelineInAResourceBuild) {
    struct Case {
        LoadType type;
        std::vector<Expected> timeline;
        bool ends_white;
    };
    const std::vector<Expected> plain = {{"scene to", 0.5}};
    // The 0.5 s delay is followed by a 0.3 s fade out, so the scene changes at 0.8 and the fade in
    // starts with it.
    const std::vector<Expected> faded = {{"fade out", 0.5}, {"scene to", 0.8}, {"fade in", 0.8}};
    // "Loading" arrives at 0.8 and stays for 1 s; the second fade out then runs from 1.8 to 2.1.
    const std::vector<Expected> loading = {{"fade out", 0.5}, {"scene Loading", 0.8},
                                           {"fade in", 0.8},  {"fade out", 1.8},
                                           {"scene to", 2.1}, {"fade in", 2.1}};
    // Same as above without the last fade in, so the screen stays white and m_Dir stays above
    // zero.
    const std::vector<Expected> loading_white = {{"fade out", 0.5},
                                                 {"scene Loading", 0.8},
                                                 {"fade in", 0.8},
                                                 {"fade out", 1.8},
                                                 {"scene to", 2.1}};
    const Case cases[] = {
        {LoadType::Default, plain, false},
        {LoadType::StreamAsync, plain, false},
        {LoadType::FadeAsync, faded, false},
        {LoadType::StreamFadeAsync, faded, false},
        {LoadType::LoadingFadeAsync, loading, false},
        {LoadType::LoadingStreamFadeAsync, loading, false},
        {LoadType::LoadingCacheStreamFadeAsync, loading, false},
        {LoadType::LoadingCacheStreamFadeInAsync, loading_white, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // A new folder and engine for each case keep the fade direction and loading flag of one
        // load type from leaking into the next.
        DataFolder data;
        data.scene("from", {"Old"});
        data.scene("to", {"New"});
        data.scene("Loading");
        Harness h(data.options());
        expect_change_to_follow(h, c.type, c.timeline);
        EXPECT_EQ(FadeScene::Fade().m_Dir > 0, c.ends_white);
    }
}

TEST(MgrLevel, OneChangeAtATimeWithTheFlagClearedAfterTheLoad) {
    DataFolder data;
    data.scene("from");
    data.scene("to");
    data.scene("other");
    Harness h(data.options());
    h.load_scene("from");
    auto& level = App::MgrLevel();
    EXPECT_TRUE(level.Load("to", 0, LoadType::FadeAsync));
    // No frame has run since the first request, so the flag has to be raised inside Load itself
    // and not by the sequence it starts.
    EXPECT_FALSE(level.Load("other", 0, LoadType::FadeAsync)) << "same frame";
    ASSERT_TRUE(h.run_until([&] { return h.engine().scenes().active_name() == "to"; }, 2.0f));
    // The flag outlives the scene change for a short while: a request is still refused after 0.2 s
    // and accepted after 0.2 + 0.2 = 0.4 s.
    h.run_for(0.2f);
    EXPECT_FALSE(level.Load("other", 0, LoadType::FadeAsync)) << "0.2 s after the load";
    h.run_for(0.2f);
    EXPECT_TRUE(level.Load("other", 0, LoadType::FadeAsync)) << "0.4 s after the load";
}

TEST(MgrLevel, AcceptingARequestRemovesTheBackKeyHandlerAndReleasesTimers) {
    DataFolder data;
    data.scene("from");
    data.scene("to");
    Harness h(data.options());
    h.load_scene("from");
    GameObject::create("Back")->add_component<BackKeyStub>();
    int fired = 0;
    // Due at 1 s, after the change to "to" and well inside the 2 s run below, so it would fire if
    // the request had not released it.
    App::MgrTool().YieldMethod(1.0f, [&] { ++fired; });
    App::MgrLevel().Load("to", 0.5f, LoadType::FadeAsync);
    // One frame is far shorter than the 0.5 s delay, so "from" is still the active scene when the
    // handler is looked up.
    h.step();
    EXPECT_EQ(GameObject::find("Back"), nullptr) << "gone before the delay starts";
    h.run_for(2.0f);
    EXPECT_EQ(fired, 0);
}

TEST(MgrLevel, AMissingSceneIsReportedAndTheGameStaysUsable) {
    DataFolder data;
    data.scene("from", {"Old"});
    data.scene("to");
    data.scene("Loading");
    for (LoadType type : {LoadType::Default, LoadType::FadeAsync, LoadType::LoadingFadeAsync}) {
        Harness h(data.options());
        h.load_scene("from");
        // The result is not checked: what matters is the state after 3 s. The name must be logged,
        // "from" must be active and a new request must be accepted.
        App::MgrLevel().Load("nowhere", 0, type);
        h.run_for(3.0f);
        EXPECT_TRUE(h.logged("\"nowhere\""));
        EXPECT_EQ(h.engine().scenes().active_name(), "from");
        EXPECT_FALSE(FadeScene::Fade().m_Dir > 0) << "not left under the white overlay";
        EXPECT_TRUE(App::MgrLevel().Load("to", 0, LoadType::FadeAsync)) << "takes requests again";
    }
}

namespace {

// Packaged scenes "from", "to" and "Loading", and a bundle of "to" whose content differs, so a
// test can tell where the loaded scene came from.
struct TwoSources {
    // The asset type decides whether streaming loads use bundles ("Bundle") or not ("Resource").
    // Packing comes last because it works on the source scenes written above it.
    explicit TwoSources(const std::string& asset_type) : build(asset_type) {
        build.packaged().scene("from", {"Old"});
        build.packaged().scene("to", {"Packaged"});
        build.packaged().scene("Loading");
        build.source().scene("to", {"FromBundle"});
        build.pack();
    }
    framework_test::BundleBuild build;
};

}  // namespace

TEST(MgrLevel, InABundleBuildTheStreamingTypesLoadTheirSceneFromItsBundle) {
    struct Case {
        LoadType type;
        std::vector<Expected> timeline;
        bool from_bundle;
        bool ends_white;
    };
    const std::vector<Expected> faded = {{"fade out", 0.5}, {"scene to", 0.8}, {"fade in", 0.8}};
    const std::vector<Expected> loading = {{"fade out", 0.5}, {"scene Loading", 0.8},
                                           {"fade in", 0.8},  {"fade out", 1.8},
                                           {"scene to", 2.1}, {"fade in", 2.1}};
    // The download ran during the delay: "Loading" shows only until the target is ready.
    const std::vector<Expected> streamed = {{"fade out", 0.5},  {"scene Loading", 0.8},
                                            {"fade in", 0.8},   {"scene to", 0.83},
                                            {"fade out", 0.83}, {"fade in", 0.85}};
    // Activation held until the scene is read, then a fade out, 0.3 s, the scene, 0.3 s.
    const std::vector<Expected> cached = {{"fade out", 0.5},  {"scene Loading", 0.8},
                                          {"fade in", 0.8},   {"fade out", 0.85},
                                          {"scene to", 1.15}, {"fade in", 1.45}};
    // Drops the closing fade in, as loading_white does for the resource build.
    std::vector<Expected> cached_white(cached.begin(), cached.end() - 1);
    // In a bundle build only the types with Stream in their name read the bundle. Default,
    // FadeAsync and LoadingFadeAsync keep the packaged scene and the timing of the resource build.
    const Case cases[] = {
        {LoadType::Default, {{"scene to", 0.5}}, false, false},
        {LoadType::FadeAsync, faded, false, false},
        {LoadType::StreamAsync, {{"scene to", 0.52}}, true, false},
        {LoadType::StreamFadeAsync, faded, true, false},
        {LoadType::LoadingFadeAsync, loading, false, false},
        {LoadType::LoadingStreamFadeAsync, streamed, true, false},
        {LoadType::LoadingCacheStreamFadeAsync, cached, true, false},
        {LoadType::LoadingCacheStreamFadeInAsync, cached_white, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        TwoSources data("Bundle");
        Harness h(data.build.options());
        expect_change_to_follow(h, c.type, c.timeline);
        // The two copies of "to" hold differently named objects, so exactly one of them may be
        // found, and which one tells the source of the scene.
        EXPECT_EQ(GameObject::find("FromBundle") != nullptr, c.from_bundle);
        EXPECT_EQ(GameObject::find("Packaged") != nullptr, !c.from_bundle);
        EXPECT_EQ(FadeScene::Fade().m_Dir > 0, c.ends_white);
        // The scene must outlive its bundle: the objects are there while no bundle is loaded and
        // the manager holds neither a stream nor an async operation.
        EXPECT_TRUE(engine::Bundles::instance().loaded_bundles().empty()) << "bundle let go";
        EXPECT_EQ(App::MgrLevel().m_Stream, nullptr);
        EXPECT_EQ(App::MgrLevel().m_Asy, nullptr);
    }
}

TEST(MgrLevel, AFailedDownloadLeadsBackToTheStartingSceneAndTakesRequestsAgain) {
    for (LoadType type :
         {LoadType::StreamAsync, LoadType::StreamFadeAsync, LoadType::LoadingStreamFadeAsync,
          LoadType::LoadingCacheStreamFadeAsync, LoadType::LoadingCacheStreamFadeInAsync}) {
        SCOPED_TRACE(static_cast<int>(type));
        TwoSources data("Bundle");
        // Replaces the packed bundle with plain text. This has to follow the packing done in the
        // TwoSources constructor and come before the engine starts.
        std::ofstream(data.build.bundle_folder() / "to.bundle") << "not an archive";
        Harness h(data.build.options());
        h.load_scene("from");
        ASSERT_TRUE(App::MgrLevel().Load("to", 0, type));
        h.run_for(3.0f);
        EXPECT_TRUE(h.logged("to.bundle"));
        EXPECT_EQ(h.engine().scenes().active_name(), "from");
        // The load types that pass through "Loading" have already left "from" when the failure
        // shows, so finding its object means that the scene was loaded again and not merely named
        // as active.
        EXPECT_NE(GameObject::find("Old"), nullptr) << "the starting scene whole again";
        EXPECT_FALSE(FadeScene::Fade().m_Dir > 0) << "not left under the white overlay";
        EXPECT_FALSE(App::MgrLevel().m_Loading);
        EXPECT_EQ(App::MgrLevel().m_Stream, nullptr);
        EXPECT_TRUE(App::MgrLevel().Load("Loading", 0, LoadType::FadeAsync));
    }
}

TEST(MgrLevel, WithNeitherTheStartingSceneNorTheTitleAFailedDownloadEndsOnTheBuildsFirstScene) {
    for (LoadType type : {LoadType::StreamFadeAsync, LoadType::LoadingStreamFadeAsync}) {
        SCOPED_TRACE(static_cast<int>(type));
        framework_test::BundleBuild build("Bundle");
        build.packaged().scene("home", {"Home"});
        build.packaged().scene("Loading");
        // "gone" has no scene file and "Loading" is just a passage between scenes, so the fallback
        // has to pass over both and settle on "home", the third entry.
        build.packaged().write("Scenes/build-list.json", {{"scenes", {"gone", "Loading", "home"}}});
        build.source().scene("to");
        build.pack();
        std::ofstream(build.bundle_folder() / "to.bundle") << "not an archive";
        Harness h(build.options());
        // Loaded straight from data, so no file exists for "from" and the usual way back to the
        // starting scene is closed.
        h.load_scene_data("from", {{"objects", nlohmann::json::array()}});  // not packaged
        ASSERT_TRUE(App::MgrLevel().Load("to", 0, type));
        h.run_for(3.0f);
        EXPECT_EQ(h.engine().scenes().active_name(), "home");
        EXPECT_TRUE(h.logged("\"home\""));
        EXPECT_FALSE(FadeScene::Fade().m_Dir > 0) << "not left under the white overlay";
        EXPECT_FALSE(App::MgrLevel().m_Loading);
    }
}

TEST(MgrLevel, TheReleaseStepForgetsTheOldSceneButKeepsPersistentMusic) {
    TwoSources data("Resource");
    data.build.source().write("Resources/Prefabs/Fish.json", {{"name", "Fish"}});
    // The constructor has already packed once; the prefab was written after that and needs a
    // second pass to be included.
    data.build.pack();
    data.build.add_packaged_clip("bgm");
    data.build.add_packaged_clip("bgm2");
    Harness h(data.build.options());
    h.load_scene("from");
    auto& level = App::MgrLevel();
    auto& audio = App::MgrAudio();
    auto& bundles = App::MgrBundle();
    std::vector<std::string> events;
    // Both events are collected in one list, so the check below covers their order, the scene name
    // they pass and that each fires once.
    level.Event_BeforeLoad.Add([&](const std::string& s) { events.push_back("before " + s); });
    level.Event_PreLoad.Add([&](const std::string& s) { events.push_back("release " + s); });
    bundles.start_routine(bundles.IE_LoadBundle("Fish"));
    // The load is a routine that runs over several frames, so the test waits until the bundle is
    // registered; otherwise the release would have nothing to drop.
    ASSERT_TRUE(h.run_until([&] { return bundles.Contains("Fish"); }, 1.0f));
    ASSERT_NE(audio.Play("bgm2", true, 1, 1), nullptr);
    ASSERT_NE(audio.DontDestroyPlay("bgm", true, 1, 1), nullptr);
    int timers = 0;
    App::MgrTool().YieldMethod(5.0f, [&] { ++timers; });
    // Widgets on a persistent object show that every loaded scene is swept, not just the old one.
    auto* hud = GameObject::create("Hud");
    // The object itself survives the change, so a component missing from it afterwards was removed
    // by the sweep and not by the old scene's destruction.
    hud->keep_across_scenes();
    hud->add_component<engine::SpriteWidget>();
    hud->add_component<engine::TextureWidget>();
    engine::TapListener::get(*hud);

    ASSERT_TRUE(level.Load("to", 0, LoadType::FadeAsync));
    ASSERT_TRUE(h.run_until([&] { return h.engine().scenes().active_name() == "to"; }, 2.0f));
    EXPECT_EQ(events, (std::vector<std::string>{"before to", "release to"}));
    EXPECT_TRUE(audio.m_Audios.empty());
    EXPECT_TRUE(audio.IsPlaying("bgm"));
    EXPECT_FALSE(audio.IsPlaying("bgm2"));
    EXPECT_EQ(GameObject::find("Audio:bgm2"), nullptr) << "the old scene's sound went with it";
    auto* heard = h.engine().service<engine::AudioSystem>().recording();
    ASSERT_NE(heard, nullptr);
    // Guards the call to back() below, which is undefined on an empty list.
    ASSERT_FALSE(heard->events_of("bgm2").empty());
    EXPECT_EQ(heard->events_of("bgm2").back().kind, engine::AudioEventKind::Stop);
    EXPECT_TRUE(bundles.m_Bundlers.empty());
    EXPECT_EQ(hud->get_component<engine::SpriteWidget>(), nullptr);
    EXPECT_EQ(hud->get_component<engine::TextureWidget>(), nullptr);
    EXPECT_EQ(hud->get_component<engine::TapListener>(), nullptr);
    // Longer than the 5 s timer set before the change, so a timer that survived the release would
    // have fired by now.
    h.run_for(6.0f);
    EXPECT_EQ(timers, 0);
    EXPECT_TRUE(audio.IsPlaying("bgm"));
}

TEST(MgrLevel, ThePackagedLoadingSceneLoadsCleanlyAndMoves) {
    // Uses the harness's default data instead of a folder built by the test, so this covers the
    // "Loading" scene that ships with the game.
    Harness h;
    ASSERT_TRUE(h.load_scene("Loading"));
    GameObject* hero = GameObject::find("Loading/Hero");
    ASSERT_NE(hero, nullptr);
    float y0 = hero->transform().local_position().y;
    h.run_for(0.6f);
    EXPECT_NE(hero->transform().local_position().y, y0);
    // Counted after the scene has run for 0.6 s, so this covers messages from its first frames as
    // well as from loading.
    EXPECT_EQ(h.count_logged(engine::LogKind::Warning), 0u);
    EXPECT_EQ(h.count_logged(engine::LogKind::Error), 0u);
}

TEST(MgrLevel, ARequestTakenWhileLoadingShowsDoesNotPullTheFirstSequencesDownloadAway) {
    // The flag clears 0.3 s after "Loading" arrives, while a bundle sequence still waits there.
    TwoSources data("Bundle");
    // Puts "from" into a bundle as well, so the second request has a download of its own that
    // could collide with the first.
    data.build.source().scene("from", {"FromBundleToo"});
    data.build.pack();
    Harness h(data.build.options());
    h.load_scene("from");
    auto& level = App::MgrLevel();
    ASSERT_TRUE(level.Load("to", 0, LoadType::LoadingCacheStreamFadeAsync));
    // Load raises the flag at once, so this waits for it to fall. The next line confirms that
    // "Loading" is still showing and that the first sequence has not reached "to".
    ASSERT_TRUE(h.run_until([&] { return !level.m_Loading; }, 2.0f));
    EXPECT_EQ(h.engine().scenes().active_name(), "Loading");
    ASSERT_TRUE(level.Load("from", 0, LoadType::LoadingStreamFadeAsync));
    h.run_for(3.0f);
    EXPECT_EQ(h.count_logged(engine::LogKind::Error), 0u);
    // Both sequences share these fields. Each must let go of its own work without clearing or
    // using the other's, and nothing may remain once both are done.
    EXPECT_EQ(level.m_Stream, nullptr);
    EXPECT_EQ(level.m_Asy, nullptr);
    EXPECT_FALSE(level.m_Loading);
}
