/*
 * Checks the speech tool from both ends: whole lines spoken through the external program, then WAV
 * decoding and resampling on made-up samples that need no program. The speaking test is skipped
 * when the program is missing, while the refusal and decoding tests run anywhere.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "tools/sounds/Speech.h"
#include "tools/sounds/WavWriter.h"

using sounds::Speech;

namespace {

float loudest(const std::vector<float>& s) {
    float most = 0;
    for (float v : s) most = std::max(most, std::fabs(v));
    return most;
}

// A folder of this test's own: tests run in parallel processes.
std::filesystem::path scratch() {
    auto dir = std::filesystem::temp_directory_path() /
               ("dinosea-speech-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

// The title's lines are spoken, the same samples every build, at the rate asked for, and leave
// no temporary files behind.
TEST(Speech, SpeaksTheLineDeterministicallyAtTheAskedRate) {
    auto dir = scratch();
    std::string error;
    auto english = Speech::speak("Dino sea!", "en", 22050, dir, error);
    // Only a missing program skips the test; any other failure falls through to the assertion
    // below and prints its reason.
    if (!english && error.find("not installed") != std::string::npos)
        GTEST_SKIP() << "espeak-ng is not installed (scripts/setup.sh installs it)";
    ASSERT_TRUE(english) << error;
    // A quarter of a second at this rate, 5512 samples, rules out a clip that is nearly empty.
    EXPECT_GT(english->size(), 22050u / 4) << "a short spoken line";
    EXPECT_GT(loudest(*english), 0.1f);
    EXPECT_EQ(Speech::speak("Dino sea!", "en", 22050, dir, error), english);
    auto chinese = Speech::speak("恐龙海洋", "cmn-latn-pinyin", 11025, dir, error);
    ASSERT_TRUE(chinese) << error;
    auto at_full = Speech::speak("恐龙海洋", "cmn-latn-pinyin", 22050, dir, error);
    ASSERT_TRUE(at_full);
    // Half the rate gives half the samples; the slack of 2 absorbs the rounding of each length to
    // a whole sample.
    EXPECT_NEAR(static_cast<double>(chinese->size()), at_full->size() / 2.0, 2);
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    std::filesystem::remove_all(dir);
}

TEST(Speech, RefusesWhatItCannotSpeakSafely) {
    auto dir = scratch();
    struct Case {
        const char* text;
        const char* voice;
        const char* program;
        const char* expected;
    } cases[] = {
        {"hello", "en", "dinosea-no-such-speaker", "not installed"},
        {"hello", "en; rm -rf /", "espeak-ng", "voice"},
        {"hello", "", "espeak-ng", "voice"},
        {"", "en", "espeak-ng", "text"},
    };
    // Voice and text are checked before anything is started, so only the first case gets as far as
    // launching a program.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Speech::speak(c.text, c.voice, 22050, dir, error, c.program)) << c.voice;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    std::filesystem::remove_all(dir);
}

TEST(Speech, ReadsPcmWavAndResamples) {
    std::vector<float> ramp;
    for (int i = 0; i < 100; ++i) ramp.push_back(static_cast<float>(i) / 200);
    auto bytes = sounds::WavWriter::encode(ramp, 8000);
    std::vector<float> back;
    int rate = 0;
    ASSERT_TRUE(Speech::decode_wav(bytes, back, rate));
    EXPECT_EQ(rate, 8000);
    ASSERT_EQ(back.size(), ramp.size());
    // Sample 50 is 50/200 = 0.25. Encoding scales by 32767 and decoding divides by 32768, hence
    // the tolerance.
    EXPECT_NEAR(back[50], 0.25f, 0.001f);
    // Twenty bytes keep the RIFF header and the first chunk's id and size but none of its body, so
    // no format is ever read.
    bytes.resize(20);
    EXPECT_FALSE(Speech::decode_wav(bytes, back, rate)) << "cut short";

    auto up = Speech::resample(ramp, 8000, 16000);
    ASSERT_EQ(up.size(), 200u);
    // Output 101 falls at 101 * 8000 / 16000 = 50.5 in the input, midway between samples 50 and
    // 51.
    EXPECT_NEAR(up[101], (ramp[50] + ramp[51]) / 2, 0.001f) << "between two samples";
}
