/*
 * Loads clips by name through a harness engine and checks which file was chosen and how long it
 * plays. A packaged file comes first, and a generated placeholder steps in when the packaged one
 * is damaged or is not a regular file. With neither, the load gives null and leaves a message in
 * the log.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/testing/Harness.h"
#include "tests/engine/assets/TempFolder.h"

using namespace engine;

namespace {

// Writes a silent 16-bit mono PCM file, so a frame takes 2 bytes. The RIFF size counts what
// follows its own field: 4000 frames give 8000 data bytes and a size of 8036. Numbers go out in
// the machine's byte order, which matches the format on little-endian machines.
void write_wav(const std::filesystem::path& path, int rate, int frames) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + frames * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(frames * 2);
    for (int i = 0; i < frames; ++i) u16(0);
}

}  // namespace

// The build makes one placeholder per manifest entry; each must load with the manifest's length.
TEST(AudioClip, EveryManifestClipLoadsWithItsLength) {
    engine::testing::Harness h;
    std::ifstream in(engine::testing::Harness::source_assets() / "Resources/Audios/manifest.json");
    auto manifest = nlohmann::json::parse(in);
    // Keeps the test from passing on an empty or shortened manifest, where the loop would check
    // little or nothing.
    ASSERT_GT(manifest["clips"].size(), 100u);
    for (const auto& [name, entry] : manifest["clips"].items()) {
        auto clip = AudioClip::load(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_NEAR(clip->length(), entry["seconds"].get<float>(), 1e-3) << name;
    }
    EXPECT_EQ(h.count_logged(LogKind::Warning), 0u);
}

TEST(AudioClip, PackagedFileWinsOverThePlaceholderAndDamagedFilesAreMissing) {
    auto dir = std::filesystem::temp_directory_path() / "dinosea-clip-lookup";
    // The folder has a fixed name, so anything left by a run that stopped early is cleared first.
    std::filesystem::remove_all(dir);
    write_wav(dir / "Resources/Audios/bgm.wav", 8000, 4000);
    std::filesystem::create_directories(dir / "Resources/Audios");
    // The file begins like a WAV but has no usable format or data chunk, so it is found by name
    // and then fails to parse.
    std::ofstream(dir / "Resources/Audios/bgm_win.wav") << "RIFF\x10\0\0\0WAVEjunk";
    {
        // The harness lives in this inner block so that the engine is gone before its assets
        // folder is removed.
        engine::testing::Harness::Options options;
        options.assets_dir = dir;
        engine::testing::Harness h(options);
        auto real = AudioClip::load("bgm");
        ASSERT_NE(real, nullptr);
        // 4000 frames at 8000 per second last half a second.
        EXPECT_FLOAT_EQ(real->length(), 0.5f);
        EXPECT_EQ(real->path(), dir / "Resources/Audios/bgm.wav");

        // A damaged packaged file is reported and the placeholder plays in its place.
        auto fallback = AudioClip::load("bgm_win");
        ASSERT_NE(fallback, nullptr);
        EXPECT_TRUE(h.logged("bgm_win.wav is damaged"));
        EXPECT_EQ(fallback->path().parent_path(),
                  engine::testing::Harness::generated_assets() / "Resources/Audios");

        EXPECT_EQ(AudioClip::load("not_in_any_folder"), nullptr);
        EXPECT_TRUE(h.logged("No audio clip named \"not_in_any_folder\""));
        EXPECT_EQ(AudioClip::load("bgm"), real) << "clips are cached for the run";
    }
    std::filesystem::remove_all(dir);
}

// A pipe or a device in place of a clip would block the game, or read for ever: it is reported
// and passed over for the placeholder, or for nothing when there is none.
TEST(AudioClip, APipeOrADeviceInPlaceOfAClipIsReportedAndPassedOver) {
    engine::testing::TempFolder dir;
    std::filesystem::create_directories(dir / "Resources/Audios");
    // This name also has a generated placeholder, while the next one has none, so the two files
    // cover both outcomes.
    const auto pipe = dir / "Resources/Audios/common_click.wav";
    const auto zero = dir / "Resources/Audios/no_placeholder.ogg";
    ::mkfifo(pipe.c_str(), 0644);
    // The link leads to an endless device, so the check must look at the link's target. The log is
    // still expected to show the link's own path.
    std::filesystem::create_symlink("/dev/zero", zero);
    engine::testing::Harness::Options options;
    options.assets_dir = dir.path();
    engine::testing::Harness h(options);

    auto click = AudioClip::load("common_click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->path().parent_path(),
              engine::testing::Harness::generated_assets() / "Resources/Audios");
    EXPECT_TRUE(h.logged(pipe.string() + ": not a regular file"));

    EXPECT_EQ(AudioClip::load("no_placeholder"), nullptr);
    EXPECT_TRUE(h.logged(zero.string() + ": not a regular file"));
}
