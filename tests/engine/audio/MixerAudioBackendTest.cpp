#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/testing/Harness.h"

using namespace engine;

// Runs on the dummy audio driver: every voice gets a channel of its own, past the first 64.
TEST(MixerAudioBackend, GivesEveryVoiceItsOwnChannelAndVolume) {
    engine::testing::Harness h;
    auto backend = MixerAudioBackend::open();
    if (!backend) GTEST_SKIP() << "no audio driver on this machine";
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
