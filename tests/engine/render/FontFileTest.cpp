#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/render/Font.h"
#include "engine/testing/Harness.h"
#include "tests/engine/assets/TempFolder.h"

namespace {

using engine::Font;

const std::filesystem::path kPlainFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// A pipe or a device in place of a font file would block the game, or read for ever: it is
// reported and passed over for the next font; without one, text is only estimated.
TEST(FontFile, APipeOrADeviceInPlaceOfTheFontIsReportedAndPassedOver) {
    if (!std::filesystem::is_regular_file(kPlainFont)) GTEST_SKIP() << "no plain font here";
    engine::testing::Harness h;
    engine::testing::TempFolder folder;
    ::mkfifo((folder / "pipe.ttf").c_str(), 0644);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.ttf");

    Font plain({kPlainFont});
    const float width = plain.width("WWWW", 20);
    const float estimate = 4 * 20 * 0.5f;
    ASSERT_GT(width, estimate * 1.2f) << "the real font measures otherwise than the estimate";
    EXPECT_EQ(h.count_logged(engine::LogKind::Warning), 0u);

    for (const char* name : {"pipe.ttf", "zero.ttf"}) {
        const auto bad = folder / name;
        h.clear_log();
        Font fallback({bad, kPlainFont});
        EXPECT_FLOAT_EQ(fallback.width("WWWW", 20), width) << name;
        EXPECT_EQ(fallback.path(), kPlainFont) << name;
        EXPECT_TRUE(h.logged(bad.string() + ": not a regular file")) << name;
        // Faces of other sizes are opened later from the bytes read at first.
        EXPECT_GT(fallback.render("W", 48).width, 0) << name;

        h.clear_log();
        Font none({bad});
        EXPECT_FLOAT_EQ(none.width("WWWW", 20), estimate) << name;
        EXPECT_EQ(none.render("W", 20).width, 0) << name;
        EXPECT_TRUE(h.logged(bad.string() + ": not a regular file")) << name;
        EXPECT_TRUE(h.logged("No font file found")) << name;
    }
}

}  // namespace
