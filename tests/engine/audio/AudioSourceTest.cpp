/*
 * Plays AudioSource components in a harness engine and checks them against a recording backend,
 * which keeps a list of events that tests can read. A test builds the harness first, because
 * recording() looks up the current engine, then sets up sources with make_source, calls play() and
 * moves simulated time forward. Results are read from both sides: the component's own state, and
 * the events or sounding count of the backend.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/Harness.h"

using namespace engine;

namespace {

// Only sets the source up; nothing sounds until play() is called or play-on-start is set. The
// pointer belongs to the new game object and is valid only as long as that object.
AudioSource* make_source(const std::string& clip, bool loop, float volume) {
    auto* source = GameObject::create("Audio:" + clip)->add_component<AudioSource>();
    source->set_clip_name(clip);
    source->set_loop(loop);
    source->set_volume(volume);
    return source;
}

RecordingAudioBackend& recording() {
    auto* r = Engine::current().service<AudioSystem>().recording();
    EXPECT_NE(r, nullptr);
    return *r;
}

}  // namespace

TEST(AudioSource, ManyLoopingSourcesPlayTogetherWithTheirOwnVolumes) {
    engine::testing::Harness h;
    const std::vector<std::string> clips = {
        "bgm", "amb_water", "bgm_boss", "dino_swim_loop", "2_green_loop", "6_amb1"};
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 72; ++i) {  // more than the mixer's first 64 channels
        sources.push_back(
            make_source(clips[i % clips.size()], true, static_cast<float>(i) / 72.0f));
        sources.back()->play();
    }
    h.run_for(30.0f);  // longer than every clip: loops do not end

    for (auto* s : sources) EXPECT_TRUE(s->is_playing()) << s->clip_name();
    EXPECT_EQ(recording().sounding_count(), sources.size());

    // Source 5 goes from 5/72, about 0.07, to 0.9. The loop below makes sure that no other source
    // changed, including the 11 that share its clip.
    sources[5]->set_volume(0.9f);
    h.step();
    for (std::size_t i = 0; i < sources.size(); ++i) {
        float expected = i == 5 ? 0.9f : static_cast<float>(i) / 72.0f;
        EXPECT_FLOAT_EQ(sources[i]->volume(), expected);
    }
    auto events = recording().events_of(sources[5]->clip_name());
    ASSERT_FALSE(events.empty());
    // events_of() mixes all sources of the clip, but the volume change is the latest thing that
    // happened, so it comes last.
    EXPECT_EQ(events.back().kind, AudioEventKind::Volume);
    EXPECT_FLOAT_EQ(events.back().volume, 0.9f);
}

TEST(AudioSource, OneShotEndsAfterItsLengthOfRealTimeEvenWhileTheGameIsPaused) {
    engine::testing::Harness h;
    // Game time stands still from here on, so a clip timed by it would never end.
    Time::set_scale(0.0f);
    auto* source = make_source("common_click", false, 1.0f);
    source->play();
    float length = source->clip()->length();
    ASSERT_GT(length, 0.1f);

    // Looks 0.05 seconds before the end and then 0.05 seconds after it, since the two runs add up
    // to length + 0.05.
    h.run_for(length - 0.05f);
    EXPECT_TRUE(source->is_playing());
    h.run_for(0.1f);
    EXPECT_FALSE(source->is_playing());
    auto events = recording().events_of("common_click");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, AudioEventKind::Stop);
    // The end is noticed only when a frame runs, so the stop may be recorded up to one frame late.
    EXPECT_NEAR(events[1].time - events[0].time, length, h.frame_dt() + 1e-4);
}

TEST(AudioSource, VolumeIsClampedAndPitchKept) {
    engine::testing::Harness h;
    struct Case {
        // NaN compares false with everything and can slip through a plain clamp, so it has a case
        // of its own and must become silence.
        float given, kept;
    } cases[] = {{-0.5f, 0.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}, {3.0f, 1.0f}, {NAN, 0.0f}};
    auto* source = make_source("bgm", true, 1.0f);
    source->play();
    for (const Case& c : cases) {
        source->set_volume(c.given);
        EXPECT_FLOAT_EQ(source->volume(), c.kept) << c.given;
        // The backend must get the clamped value too, not the raw one.
        EXPECT_FLOAT_EQ(recording().events().back().volume, c.kept) << c.given;
    }
    source->set_pitch(1.5f);
    EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
}

TEST(AudioSource, StopPauseAndPlayFromTheStart) {
    engine::testing::Harness h;
    auto* source = make_source("start_game", false, 1.0f);
    float length = source->clip()->length();
    source->play();
    h.run_for(length * 0.5f);
    source->pause();
    EXPECT_FALSE(source->is_playing());
    h.run_for(length * 2.0f);  // paused time does not run the clip out
    source->play();
    EXPECT_TRUE(source->is_playing());
    // The second play() has run for 0.9 of the length. Had it resumed at the middle, it would have
    // reached 1.4 lengths and ended.
    h.run_for(length * 0.9f);
    EXPECT_TRUE(source->is_playing()) << "play() starts over, it does not resume at the middle";
    source->stop();
    EXPECT_FALSE(source->is_playing());
    // stop() takes effect at once: the voice is gone from both the system and the backend without
    // another step.
    EXPECT_EQ(Engine::current().service<AudioSystem>().voice_count(), 0u);
    EXPECT_EQ(recording().sounding_count(), 0u);
}

TEST(AudioSource, PlaysOnStartOnlyWhenAsked) {
    engine::testing::Harness h;
    auto* quiet = make_source("bgm", true, 1.0f);
    auto* eager = make_source("bgm2", true, 1.0f);
    // Set after the component was added but before the first step, which is when the source acts
    // on it.
    eager->set_play_on_start(true);
    h.step();
    EXPECT_FALSE(quiet->is_playing());
    EXPECT_TRUE(eager->is_playing());
}

TEST(AudioSource, DisablingOrDestroyingSilencesIt) {
    engine::testing::Harness h;
    auto* disabled = make_source("bgm", true, 1.0f);
    auto* destroyed = make_source("bgm2", true, 1.0f);
    disabled->play();
    destroyed->play();
    disabled->game_object().set_active(false);
    // The pointer to the destroyed source is not read after the step; its silence shows only in
    // the two counts.
    GameObject::destroy(&destroyed->game_object());
    h.step();
    EXPECT_FALSE(disabled->is_playing());
    EXPECT_EQ(recording().sounding_count(), 0u);
    EXPECT_EQ(Engine::current().service<AudioSystem>().voice_count(), 0u);
}

TEST(AudioSource, MissingClipWarnsAndPlaysNothing) {
    engine::testing::Harness h;
    // The names cover a clip that does not exist, a path that climbs out of the audio folder and
    // an absolute path. All of them end in the same warning, and not even a start event reaches
    // the backend.
    for (const char* name : {"no_such_clip", "../../Scenes/title", "/etc/passwd", ""}) {
        // Clears the warning of the previous pass, so that each name has to cause its own.
        h.clear_log();
        auto* source = make_source(name, false, 1.0f);
        source->play();
        h.step();
        EXPECT_FALSE(source->is_playing()) << name;
        EXPECT_TRUE(h.logged("has no clip to play")) << name;
    }
    EXPECT_TRUE(recording().events().empty());
}

TEST(AudioSource, SourcesKeptAcrossScenesPlayOnAndOthersStop) {
    engine::testing::Harness h;
    // A first scene is loaded before the sources are made, so that the second load has a scene to
    // replace.
    ASSERT_TRUE(h.load_scene_data("first", {{"objects", nlohmann::json::array()}}));
    h.step();
    auto* title_music = make_source("bgm", true, 1.0f);
    title_music->game_object().keep_across_scenes();
    auto* ambience = make_source("amb_water", true, 1.0f);
    title_music->play();
    ambience->play();
    ASSERT_TRUE(h.load_scene_data("second", {{"objects", nlohmann::json::array()}}));
    h.step(2);
    EXPECT_TRUE(title_music->is_playing());
    // Only the kept music still sounds. The ambience is checked through this count, because its
    // object does not outlive its scene.
    EXPECT_EQ(recording().sounding_count(), 1u);
}

TEST(AudioSource, DataFieldsLoadFromAScene) {
    engine::testing::Harness h;
    // The volume is a whole number above the range, so the field must accept an integer and pass
    // through the same clamp as set_volume().
    nlohmann::json scene = {{"objects",
                             {{{"name", "Music"},
                               {"components",
                                {{{"type", "AudioSource"},
                                  {"fields",
                                   {{"clip", "bgm_game"},
                                    {"loop", true},
                                    {"volume", 4},
                                    {"play_on_start", true}}}}}}}}}};
    ASSERT_TRUE(h.load_scene_data("level", scene));
    h.step(2);
    auto* source = GameObject::find("Music")->get_component<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->is_playing());
    EXPECT_TRUE(source->loop());
    EXPECT_FLOAT_EQ(source->volume(), 1.0f);
    // The very first event already carries 1.0, so the raw value 4 was never sent to the backend.
    EXPECT_FLOAT_EQ(recording().events_of("bgm_game").front().volume, 1.0f);
}
