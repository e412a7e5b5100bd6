/*
 * Builds small WAV and Ogg files as strings in memory and checks the channels, rate and length
 * read from their headers. Each helper takes the values that matter to a case, so a damaged header
 * is made by passing a bad number or cutting the string. A refused header must give no result and
 * fill in the error text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/SoundFileInfo.h"

using namespace engine;

namespace {

// Writes v with its lowest byte first: le(44100, 4) gives the bytes 44 AC 00 00 in hex. Past the
// eighth byte it adds zeros, because shifting a 64-bit value by 64 or more is undefined; le(0, 12)
// relies on this.
std::string le(std::uint64_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i)
        s.push_back(i < 8 ? static_cast<char>((v >> (8 * i)) & 0xff) : 0);
    return s;
}

// One Ogg page around `packet`, with the given granule position (checksums are not read).
std::string ogg_page(const std::string& packet, std::uint64_t granule) {
    // The packet is a single segment whose length must fit in one byte below 255, since 255 would
    // mean that the packet goes on.
    return "OggS" + std::string(1, '\0') + std::string(1, '\2') + le(granule, 8) + le(1, 4) +
           le(0, 4) + le(0, 4) + std::string(1, '\1') +
           std::string(1, static_cast<char>(packet.size())) + packet;
}

std::string vorbis_id(int channels, int rate) {
    return std::string("\x01vorbis", 7) + le(0, 4) + std::string(1, static_cast<char>(channels)) +
           le(static_cast<std::uint64_t>(rate), 4) + le(0, 12) + std::string(1, '\1');
}

// The LIST chunk has an odd size of 3, so a padding byte follows it; a reader that forgets the
// padding misses the fmt chunk. data_bytes is what the header claims and present is what the file
// really holds.
std::string wav(int channels, int rate, std::uint32_t data_bytes, std::size_t present) {
    int align = channels * 2;
    return "RIFF" + le(36 + data_bytes, 4) + "WAVE" + "LIST" + le(3, 4) + "abc" + '\0' + "fmt " +
           le(16, 4) + le(1, 2) + le(channels, 2) + le(rate, 4) + le(rate * align, 4) +
           le(align, 2) + le(16, 2) + "data" + le(data_bytes, 4) + std::string(present, '\0');
}

}  // namespace

TEST(SoundFileInfo, ReadsLengthsFromWavAndOggHeaders) {
    std::string error;
    auto stereo = SoundFileInfo::from_wav(wav(2, 22050, 22050 * 4, 22050 * 4), error);
    ASSERT_TRUE(stereo) << error;
    EXPECT_EQ(stereo->channels, 2);
    // Two channels of 2 bytes make 4 bytes per frame, so 22050 * 4 bytes are 22050 frames, one
    // second.
    EXPECT_DOUBLE_EQ(stereo->seconds(), 1.0);

    // A file cut short holds fewer samples than its header claims.
    auto cut = SoundFileInfo::from_wav(wav(1, 1000, 2000, 500), error);
    ASSERT_TRUE(cut) << error;
    // 500 bytes are 250 frames at 1000 per second; the claimed 2000 bytes would give a full
    // second.
    EXPECT_DOUBLE_EQ(cut->seconds(), 0.25);

    // The length comes from the last page's granule position, the count of samples so far: 132300
    // / 44100 is 3 seconds.
    std::string ogg = ogg_page(vorbis_id(2, 44100), 0) + ogg_page("audio", 44100 * 3);
    auto vorbis = SoundFileInfo::from_ogg(ogg, error);
    ASSERT_TRUE(vorbis) << error;
    EXPECT_EQ(vorbis->sample_rate, 44100);
    EXPECT_DOUBLE_EQ(vorbis->seconds(), 3.0);
}

TEST(SoundFileInfo, DamagedHeadersAreRefused) {
    // The last two cases have a sample rate of zero, and a file cut at byte 40, halfway through
    // the 16 bytes of the fmt chunk.
    const std::string damaged_wavs[] = {"", "RIFF", "RIFF\4\0\0\0WAVE", wav(1, 0, 100, 100),
                                        wav(1, 1000, 100, 100).substr(0, 40)};
    for (const std::string& bytes : damaged_wavs) {
        std::string error;
        EXPECT_FALSE(SoundFileInfo::from_wav(bytes, error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
    // In turn: a page cut after its marker, a misspelled codec name, and a stream with zero
    // channels.
    const std::string damaged_oggs[] = {"OggS", ogg_page("\x01vorbix", 0),
                                        ogg_page(vorbis_id(0, 44100), 0)};
    for (const std::string& bytes : damaged_oggs) {
        std::string error;
        EXPECT_FALSE(SoundFileInfo::from_ogg(bytes, error)) << bytes.size();
        EXPECT_FALSE(error.empty());
    }
}
