/*
 * Checks how the audio manager registers, shares and releases sounds by clip name. Scene,
 * persistent and bundle sounds are kept in separate maps, so one name can be held by several of
 * them at once. Each sound the manager creates is an object named "Audio:" plus the clip, which
 * lets the tests count live sounds apart from what is registered. Destroying objects and loading
 * bundle clips take frames, so those checks come after stepping the harness.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/Harness.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrBundle.h"
#include "framework/managers/MgrLevel.h"
#include "support/SceneQueries.h"
#include "tests/framework/support/BundleBuild.h"

using dinosea::App;
using engine::GameObject;
using engine::testing::Harness;
using test_support::count_named;

namespace {

const nlohmann::json kEmptyScene = {{"objects", nlohmann::json::array()}};

}  // namespace

// The second Play joins the running sound instead of adding one. The clip lasts 1.2 s: at 1.1 s it
// still plays, at 1.3 s both its entry and its object are gone.
TEST(MgrAudio, AOneShotIsSharedByNameAndReleasedAfterItsLength) {
    Harness h;
    h.load_scene_data("s", kEmptyScene);
    auto& audio = App::MgrAudio();
    auto* first = audio.Play("1_spot_done", false, 1, 1);  // 1.2 s
    ASSERT_NE(first, nullptr);
    h.run_for(0.1f);
    EXPECT_EQ(audio.Play("1_spot_done", false, 1, 1), first);
    EXPECT_EQ(count_named("Audio:1_spot_done"), 1u);
    h.run_for(1.0f);
    EXPECT_TRUE(audio.IsPlaying("1_spot_done"));
    h.run_for(0.2f);
    EXPECT_FALSE(audio.IsPlaying("1_spot_done"));
    EXPECT_EQ(count_named("Audio:1_spot_done"), 0u);
}

TEST(MgrAudio, ARegisteredSoundKeepsItsFirstSettings) {
    Harness h;
    h.load_scene_data("s", kEmptyScene);
    auto& audio = App::MgrAudio();
    auto* loop = audio.Play("amb_water", true, 0.5f, 1);
    // Stop silences the sound but keeps it registered, so the next Play gets the same source back
    // and its new loop, volume and pitch arguments are ignored.
    audio.Stop("amb_water");
    EXPECT_FALSE(audio.IsPlaying("amb_water"));
    auto* again = audio.Play("amb_water", false, 1, 2);
    EXPECT_EQ(again, loop);
    EXPECT_TRUE(again->loop());
    EXPECT_FLOAT_EQ(again->volume(), 0.5f);
    EXPECT_FLOAT_EQ(again->pitch(), 1);
    EXPECT_TRUE(audio.IsPlaying("amb_water"));
}

TEST(MgrAudio, OverlappingOneShotsAreNotRegistered) {
    Harness h;
    h.load_scene_data("s", kEmptyScene);
    auto& audio = App::MgrAudio();
    audio.MultPlay("button_press", 1, 1);
    audio.MultPlay("button_press", 1, 1);
    EXPECT_EQ(count_named("Audio:button_press"), 2u);
    // IsPlaying looks only at registered sounds, so it reports false although two are audible.
    EXPECT_FALSE(audio.IsPlaying("button_press"));
    h.run_for(0.3f);
    EXPECT_EQ(count_named("Audio:button_press"), 0u);
}

TEST(MgrAudio, AMissingClipIsReportedAndNothingIsRegistered) {
    Harness h;
    auto& audio = App::MgrAudio();
    EXPECT_EQ(audio.Play("no_such_clip", true, 1, 1), nullptr);
    EXPECT_EQ(audio.MultPlay("no_such_clip", 1, 1), nullptr);
    // An empty list of names has nothing to pick from and also yields null.
    EXPECT_EQ(audio.RandomPlay({}, false), nullptr);
    EXPECT_TRUE(h.logged("There is no this audio clip : no_such_clip"));
    // A failed Play must not leave a null entry behind under the clip's name.
    EXPECT_TRUE(audio.m_Audios.empty());
}

TEST(MgrAudio, PersistentMusicSurvivesASceneChangeWhileClearForgetsTheRest) {
    Harness h;
    h.load_scene_data("one", kEmptyScene);
    auto& audio = App::MgrAudio();
    audio.DontDestroyPlay("bgm", true, 1, 1);
    audio.Play("amb_water", true, 1, 1);
    // Clear empties the scene map before the scene changes; the persistent music is held in
    // another map and plays on.
    audio.Clear();
    h.load_scene_data("two", kEmptyScene);
    h.step();
    EXPECT_TRUE(audio.IsPlaying("bgm"));
    EXPECT_FALSE(audio.IsPlaying("amb_water"));
    EXPECT_TRUE(audio.m_Audios.empty());

    auto* scene_bgm = audio.Play("bgm", true, 1, 1);
    EXPECT_NE(scene_bgm, audio.m_DontDestroyAudios["bgm"].get()) << "a separate scene sound";
    EXPECT_EQ(count_named("Audio Root"), 1u) << "made anew in the new scene";
    // The scene sound is asked before the persistent one, so this result speaks for the scene
    // sound.
    audio.Stop("bgm");
    EXPECT_FALSE(audio.IsPlaying("bgm"));

    audio.DontDestroyPlay("bgm", true, 1, 1);
    // The last argument picks the map: false removes the scene sound, true the persistent one. The
    // delay is 0, but the result is checked two frames later.
    audio.DestroyAudio("bgm", 0, false);
    h.step(2);
    EXPECT_NE(audio.m_DontDestroyAudios["bgm"].get(), nullptr) << "only the scene sound goes";
    audio.DestroyAudio("bgm", 0, true);
    h.step(2);
    EXPECT_TRUE(audio.m_DontDestroyAudios.empty());
}

TEST(MgrAudio, PlayingOnAnObjectNeverReleasesAnotherSoundOfTheSameName) {
    Harness h;
    h.load_scene_data("s", kEmptyScene);
    auto& audio = App::MgrAudio();
    auto* music = audio.Play("1_spot_done", true, 1, 1);
    auto* prop = GameObject::create("prop");
    audio.Play(prop, "1_spot_done", 1);
    // Past the clip's 1.2 s, so the one-shot on the prop has ended. Its clean-up must not go by
    // name alone, or it would take the looping music with it.
    h.run_for(2.0f);
    EXPECT_TRUE(music->is_playing());
    EXPECT_EQ(audio.m_Audios["1_spot_done"].get(), music);
    EXPECT_NE(GameObject::find("prop"), nullptr) << "the object itself stays";
}

TEST(MgrAudio, LookupOrderIsSceneThenPersistent) {
    Harness h;
    h.load_scene_data("s", kEmptyScene);
    auto& audio = App::MgrAudio();
    audio.DontDestroyPlay("bgm2", true, 1, 1);
    audio.Play("bgm2", true, 1, 1);
    // Stops the source directly rather than through Stop, so the persistent sound of that name is
    // left playing. The lookup still answers false, as it ends at the first map holding the name.
    audio.m_Audios["bgm2"]->stop();
    EXPECT_FALSE(audio.IsPlaying("bgm2")) << "the scene sound answers first";
}

TEST(MgrAudio, EveryClipTheFrameworkNamesHasAPlaceholderSound) {
    std::ifstream in(Harness::source_assets() / "Resources" / "Audios" / "manifest.json");
    // Parsing or at() throws if the manifest is unreadable or has no clips, so the test fails
    // instead of passing on nothing.
    const auto clips = nlohmann::json::parse(in).at("clips");
    for (const char* name :
         {"bgm", "bgm2", "bgm_boss", "amb_water", "1_amb_air2", "5_seal_app", "common_click"})
        EXPECT_TRUE(clips.contains(name)) << name;
}

TEST(MgrAudioBundles, BundleSoundsAreRegisteredApartAndReleasedWithTheirObject) {
    // Clips have to be added before pack(), and packing done before the harness takes its options.
    // Declared first, the build also outlives the harness.
    framework_test::BundleBuild build;
    build.add_bundled_clip("1_ball_crash");
    build.add_bundled_clip("bgm2");
    build.pack();
    Harness h(build.options());
    auto& audio = App::MgrAudio();
    dinosea::MgrAudio::Source* handed = nullptr;
    // The callback hands over the source once the clip is loaded. It writes to `handed` by
    // reference, so that variable must live until then.
    audio.BundlePlay(
        "1_ball_crash", [&](dinosea::MgrAudio::Source* s) { handed = s; }, false, 1);
    audio.BundlePlay("bgm2", true, 0.5f);
    EXPECT_EQ(handed, nullptr) << "the clip arrives in a later frame";
    ASSERT_TRUE(h.run_until([&] { return audio.IsPlaying("bgm2") && handed; }, 1.0f));
    EXPECT_EQ(audio.m_BundleAudios.size(), 2u);
    EXPECT_TRUE(audio.m_Audios.empty());
    EXPECT_FLOAT_EQ(audio.m_BundleAudios["bgm2"]->volume(), 0.5f);
    EXPECT_TRUE(App::MgrBundle().m_Bundlers.empty()) << "each bundle let go once its clip is in";

    audio.BundlePlay("bgm2", true, 1);  // already playing and looping: nothing happens
    audio.BundleMultPlay("bgm2");
    audio.BundleMultPlay("bgm2");
    h.run_for(0.2f);
    EXPECT_EQ(count_named("Audio:bgm2"), 3u) << "two one-shots over the registered loop";
    // The non-looping crash sound has ended by now and must be gone both as an object and from the
    // map. count() is used because indexing would add the missing key.
    h.run_for(0.5f);
    EXPECT_EQ(count_named("Audio:1_ball_crash"), 0u);
    EXPECT_EQ(audio.m_BundleAudios.count("1_ball_crash"), 0u);

    // A clip that no bundle holds fails after the call has returned, so it shows up in the log and
    // leaves no entry.
    audio.BundlePlay("no_such_clip");
    h.run_for(0.2f);
    EXPECT_TRUE(h.logged("no_such_clip"));
    EXPECT_EQ(audio.m_BundleAudios.count("no_such_clip"), 0u);
}
