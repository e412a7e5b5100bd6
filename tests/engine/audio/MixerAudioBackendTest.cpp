#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/testing/Harness.h"
#include "tests/engine/assets/TempFolder.h"

using namespace engine;

// Runs on the dummy audio driver.
class MixerBackend : public ::testing::Test {
  protected:
    void SetUp() override {
        backend = MixerAudioBackend::open();
        if (!backend) GTEST_SKIP() << "no audio driver on this machine";
    }

    engine::testing::Harness h;
    std::unique_ptr<MixerAudioBackend> backend;
};

// Every voice gets a channel of its own, past the first 64.
TEST_F(MixerBackend, GivesEveryVoiceItsOwnChannelAndVolume) {
    auto clip = AudioClip::load("amb_water");
    ASSERT_NE(clip, nullptr);
    const int voices = MixerAudioBackend::kInitialChannels + 6;
    for (int v = 1; v <= voices; ++v)
        backend->start(static_cast<VoiceId>(v), *clip, true, static_cast<float>(v) / voices);
    EXPECT_GE(backend->channel_count(), voices);
    for (int v = 1; v <= voices; ++v) {
        int channel = backend->channel_of(static_cast<VoiceId>(v));
        ASSERT_GE(channel, 0);
        EXPECT_TRUE(Mix_Playing(channel));
        EXPECT_NEAR(Mix_Volume(channel, -1), MIX_MAX_VOLUME * v / voices, 1);
    }
    backend->set_volume(3, 1.0f);
    EXPECT_EQ(Mix_Volume(backend->channel_of(3), -1), MIX_MAX_VOLUME);
    int freed = backend->channel_of(1);
    backend->stop(1);
    EXPECT_EQ(backend->channel_of(1), -1);
    EXPECT_FALSE(Mix_Playing(freed));
    backend->start(1000, *clip, false, 1.0f);
    EXPECT_EQ(backend->channel_of(1000), freed) << "a stopped voice's channel is reused";
}

// The mixer decodes what the engine read: a clip whose file became a pipe is reported and stays
// silent instead of blocking, and the clip before it still plays.
TEST_F(MixerBackend, AClipWhoseFileIsAPipeIsReportedAndSilent) {
    auto clip = AudioClip::load("common_click");
    ASSERT_NE(clip, nullptr);
    engine::testing::TempFolder dir;
    const auto pipe = dir / "common_click.wav";
    ::mkfifo(pipe.c_str(), 0644);
    AudioClip piped("common_click", pipe, SoundFileInfo{3307, 22050, 1});

    backend->start(1, piped, false, 1.0f);
    EXPECT_EQ(backend->channel_of(1), -1);
    EXPECT_TRUE(h.logged(pipe.string() + ": not a regular file"));
    backend->start(2, *clip, false, 1.0f);
    ASSERT_GE(backend->channel_of(2), 0);
    EXPECT_TRUE(Mix_Playing(backend->channel_of(2)));
}
