/*
 * Checks the angle and mirroring arithmetic against tables of inputs, then the volume fades and
 * delayed sounds that need a running game. The fade tests share a harness setting in which one
 * frame is one fade step, so h.step(n) advances a fade by exactly n steps. Volumes are read from
 * the audio manager's registry by clip name, while the last test reads the recording backend to
 * learn what was ever started.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/managers/MgrData.h"

using dinosea::MgrData;

// The expected values are the angle in degrees of the vector from - to in the xy plane, with z
// ignored: {3,4} and {3,2} differ by {0,2}, which gives 90. The sign flips across the negative x
// axis: a y difference of 0 gives 180, one of -1e-7 gives -180.
TEST(MgrData, HeadingFromOnePointToAnother) {
    struct Case {
        engine::Vec3 from, to;
        float expected;
    };
    const Case cases[] = {
        {{0, 1, 0}, {0, 0, 0}, 90},   {{-1, 0, 0}, {0, 0, 0}, 180},
        {{1, -1, 0}, {0, 0, 0}, -45}, {{1, 0, 5}, {0, 0, -3}, 0},
        {{3, 4, 0}, {3, 2, 9}, 90},   {{-1, -1e-7f, 0}, {0, 0, 0}, -180},
        {{2, 2, 0}, {2, 2, 7}, 0},  // the same place: no heading, faces right
    };
    for (const Case& c : cases) {
        float a = MgrData::Anglez(c.from, c.to);
        // Two equal points leave a zero-length difference, where dividing by the length would give
        // NaN.
        EXPECT_FALSE(std::isnan(a));
        EXPECT_NEAR(a, c.expected, 1e-3f) << c.from.x << "," << c.from.y;
    }
}

TEST(MgrData, MirroringKeepsSpritesUpright) {
    struct Case {
        float angle, scale, expected;
    };
    // The cases mark out bands of angles. At 101 and 180 the scale comes out negative, at 30, 281
    // and 359.9 positive, and at 0, 80, 90, 100 and 260 it comes back as it went in. Only the sign
    // changes, never the size.
    const Case cases[] = {{180, 0.8f, -0.8f}, {30, -0.8f, 0.8f}, {90, -0.8f, -0.8f},
                          {0, -0.8f, -0.8f},  {100, 0.8f, 0.8f}, {101, 0.8f, -0.8f},
                          {260, 0.8f, 0.8f},  {281, -1, 1},      {80, -1, -1},
                          {359.9f, -1, 1}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(MgrData::OverTurnDir(c.angle, c.scale), c.expected)
            << c.angle << " " << c.scale;
}

#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "framework/app/App.h"
#include "framework/managers/MgrAudio.h"
#include "framework/managers/MgrLevel.h"
#include "support/DataFolder.h"

using dinosea::App;
using engine::testing::Harness;

namespace {

// One physics step per frame, so each frame is one fade step.
Harness::Options step_frames() {
    Harness::Options o;
    // At 0.02 s a frame, a one-second fade over the full range takes 50 frames and moves the
    // volume by 1/50 = 0.02 in each.
    o.frame_dt = 0.02f;
    return o;
}

// Returns -1 for a clip that is unregistered or has an empty entry, so a missing clip can't pass
// for a silent one. It uses find because operator[] would add an entry just by looking.
float volume_of(const std::string& clip) {
    auto& reg = App::MgrAudio().m_Audios;
    auto it = reg.find(clip);
    return it != reg.end() && it->second ? it->second->volume() : -1.0f;
}

}  // namespace

TEST(MgrDataFades, AFadeDownTakesFiftyStepsAndStopsTheClip) {
    Harness h(step_frames());
    h.load_scene_data("s", {{"objects", nlohmann::json::array()}});
    App::MgrData().AudioFadeInOrOut("bgm2", 1, 0, 1);
    EXPECT_NEAR(volume_of("bgm2"), 0.98f, 1e-4f) << "the first step runs at once";
    // With the step taken at the call this makes 49, so the volume is 1 - 49 * 0.02 = 0.02 and the
    // clip still plays. The fiftieth step reaches 0 and stops it.
    h.step(48);
    EXPECT_NEAR(volume_of("bgm2"), 0.02f, 1e-3f);
    EXPECT_TRUE(App::MgrAudio().IsPlaying("bgm2"));
    h.step(1);
    EXPECT_FALSE(App::MgrAudio().IsPlaying("bgm2"));
    EXPECT_NE(App::MgrAudio().m_Audios["bgm2"].get(), nullptr) << "stays registered, stopped";
}

TEST(MgrDataFades, AFadeUpStartsTheClipAndIsStopAudioHoldsIt) {
    Harness h(step_frames());
    h.load_scene_data("s", {{"objects", nlohmann::json::array()}});
    auto& data = App::MgrData();
    data.AudioFadeInOrOut("bgm_boss", 0, 1, 1);
    EXPECT_TRUE(App::MgrAudio().IsPlaying("bgm_boss"));
    EXPECT_NEAR(volume_of("bgm_boss"), 0.02f, 1e-4f);
    // 25 steps in all, so the fade is held about halfway, near 0.5.
    h.step(24);
    data.isStopAudio = true;
    float held = volume_of("bgm_boss");
    h.step(30);
    EXPECT_FLOAT_EQ(volume_of("bgm_boss"), held);
    data.isStopAudio = false;
    // Goes on with a new fade from the held level instead of counting on the old one to resume.
    // The 60 frames that follow outlast its one second.
    data.AudioFadeInOrOut("bgm_boss", held, 1, 1);
    h.step(60);
    EXPECT_NEAR(volume_of("bgm_boss"), 1.0f, 1e-3f);
}

TEST(MgrDataFades, ACrossFadeEndsWithOnlyTheTargetPlaying) {
    Harness h(step_frames());
    h.load_scene_data("s", {{"objects", nlohmann::json::array()}});
    App::MgrData().CrossAudioPlay("amb_water", "1_amb_air2", 1.5f);
    // A fade of 1.5 s takes 75 frames; 80 leave a few to spare.
    h.step(80);
    EXPECT_FALSE(App::MgrAudio().IsPlaying("amb_water"));
    EXPECT_TRUE(App::MgrAudio().IsPlaying("1_amb_air2"));
    EXPECT_NEAR(volume_of("1_amb_air2"), 1.0f, 0.02f);
}

TEST(MgrDataFades, ACrossFadeWithAMissingClipEndsAtItsFirstStep) {
    Harness h(step_frames());
    h.load_scene_data("s", {{"objects", nlohmann::json::array()}});
    App::MgrData().CrossAudioPlay("no_such_clip", "1_amb_air2", 1);
    // Each step handles the outgoing clip before the incoming one. A missing outgoing clip
    // therefore ends the fade before the other starts, while a missing incoming one ends it after
    // the outgoing volume has already dropped once.
    EXPECT_FALSE(App::MgrAudio().IsPlaying("1_amb_air2")) << "the incoming clip never starts";
    App::MgrData().CrossAudioPlay("amb_water", "no_such_clip", 1);
    EXPECT_NEAR(volume_of("amb_water"), 0.98f, 1e-4f) << "the outgoing clip took its step";
    h.step(10);
    EXPECT_NEAR(volume_of("amb_water"), 0.98f, 1e-4f) << "and then nothing more";
    EXPECT_FALSE(App::MgrAudio().IsPlaying("1_amb_air2"));
}

TEST(MgrDataFades, ADelayedSoundDiesWithASceneChange) {
    test_support::DataFolder data;
    data.scene("a");
    data.scene("b");
    Harness h(data.options());
    h.load_scene("a");
    App::MgrData().PlayAdudio("1_spot_done", false, 1, 1);
    h.run_for(0.5f);
    App::MgrLevel().Load("b", 0, dinosea::LoadType::Default);
    // Runs well past the moment the one-second delay would have ended, so a surviving timer would
    // have started the sound by now.
    h.run_for(2.0f);
    EXPECT_EQ(h.engine().scenes().active_name(), "b");
    EXPECT_TRUE(App::MgrAudio().m_Audios.empty());
    auto* heard = h.engine().service<engine::AudioSystem>().recording();
    ASSERT_NE(heard, nullptr);
    // An empty registry could also mean that the sound was started and then cleared; the recorded
    // events rule that out.
    EXPECT_TRUE(heard->events_of("1_spot_done").empty()) << "it was never started";
}
