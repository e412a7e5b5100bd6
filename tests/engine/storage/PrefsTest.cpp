/*
 * Checks that values set through Prefs come back from prefs.json in the harness's user folder, and
 * that a bad file never stops the game from saving. A restart is played by building another Prefs
 * on the same engine. Prefs reads the file in its constructor, so a test that needs a bad file
 * writes it first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <limits>

#include "engine/core/Template.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/Harness.h"
#include "tests/support/UnreadableFile.h"

using engine::Prefs;
using engine::testing::Harness;

TEST(Prefs, ValuesSurviveARestart) {
    Harness h;
    {
        Prefs p(h.engine());
        EXPECT_FALSE(p.has("FirstRun"));
        p.set_string("FirstRun", "false");
        p.set_int("RateInterval", 3);
        p.set_float("volume", 0.5f);
    }
    Prefs again(h.engine());
    EXPECT_EQ(again.get_string("FirstRun"), "false");
    EXPECT_EQ(again.get_int("RateInterval"), 3);
    EXPECT_FLOAT_EQ(again.get_float("volume"), 0.5f);
    EXPECT_EQ(again.get_int("missing"), 0);
    again.remove("RateInterval");
    EXPECT_FALSE(Prefs(h.engine()).has("RateInterval"));
}

TEST(Prefs, ADamagedFileGivesDefaultsAndIsKeptAside) {
    Harness h;
    // The text ends inside a string value, so it cannot parse. The stream is a temporary that
    // closes with this statement, which puts the bytes in the file before Prefs reads it.
    std::ofstream(h.user_dir() / "prefs.json") << "{\"FirstRun\": \"fal";
    Prefs p(h.engine());
    EXPECT_FALSE(p.has("FirstRun"));
    EXPECT_TRUE(h.logged("damaged"));
    EXPECT_TRUE(std::filesystem::exists(h.user_dir() / ".prefs.json.damaged-1"));
    p.set_string("FirstRun", "false");
    // p is still alive, so the value has to reach the file without the help of its destructor.
    EXPECT_EQ(Prefs(h.engine()).get_string("FirstRun"), "false");
}

TEST(Prefs, AFileNestedTooDeeplyIsSetAsideNotWrittenBack) {
    Harness h;
    // The brackets balance and the JSON is well formed, so depth is the sole reason to reject it.
    const int depth = 200000;
    std::ofstream(h.user_dir() / "prefs.json")
        << "{\"FirstRun\": \"false\", \"deep\": " << std::string(depth, '[')
        << std::string(depth, ']') << "}";
    {
        Prefs p(h.engine());
        EXPECT_FALSE(p.has("deep"));
        EXPECT_TRUE(h.logged("damaged"));
        p.set_int("RateInterval", 3);
    }
    EXPECT_EQ(Prefs(h.engine()).get_int("RateInterval"), 3);
    EXPECT_FALSE(Prefs(h.engine()).has("deep"));
}

TEST(Prefs, RefusesValuesThatCouldNotBeReadBack) {
    Harness h;
    Prefs p(h.engine());
    p.set_float("volume", 0.5f);
    p.set_string("name", "Dino");
    // JSON has no infinity or NaN. In the strings below, 0xE7 opens a three-byte UTF-8 sequence
    // that stops after two, and 0xFF never occurs in UTF-8.
    p.set_float("volume", std::numeric_limits<float>::infinity());
    p.set_float("volume", std::numeric_limits<float>::quiet_NaN());
    p.set_string("name", "Dino \xE7\x8F");
    p.set_string("bad\xFF", "Dino");
    EXPECT_EQ(h.count_logged(engine::LogKind::Error), 4u);
    Prefs again(h.engine());
    EXPECT_FLOAT_EQ(again.get_float("volume"), 0.5f);
    EXPECT_EQ(again.get_string("name"), "Dino");
    EXPECT_FALSE(again.has("bad\xFF"));
}

TEST(Prefs, AFileThatCannotBeReadIsNeverOverwritten) {
    Harness h;
    Prefs(h.engine()).set_string("FirstRun", "false");
    const auto good = *engine::read_text_file(h.user_dir() / "prefs.json");
    {
        // Declared before p and so destroyed after it: even a write from p's destructor would meet
        // the unreadable file.
        test_support::UnreadableFile unreadable(h.user_dir() / "prefs.json");
        Prefs p(h.engine());
        EXPECT_TRUE(h.logged("prefs.json"));
        p.set_int("RateInterval", 3);
        p.remove_all();
    }
    EXPECT_EQ(*engine::read_text_file(h.user_dir() / "prefs.json"), good);
    EXPECT_EQ(Prefs(h.engine()).get_string("FirstRun"), "false");
}

// A 100 GB file (sparse, so it costs no disk) is not read into memory: it is kept aside and
// the preferences start afresh, and the next start reads what was saved since.
TEST(Prefs, AFileFarTooLargeIsKeptAsideAndTheyStartAfresh) {
    Harness h;
    const auto file = h.user_dir() / "prefs.json";
    std::ofstream(file) << "{}";
    // 100ull << 30 is 107,374,182,400 bytes; the shift would overflow a 32-bit int.
    std::filesystem::resize_file(file, 100ull << 30);
    {
        Prefs p(h.engine());
        EXPECT_TRUE(h.logged("larger than"));
        EXPECT_EQ(std::filesystem::file_size(h.user_dir() / ".prefs.json.damaged-1"), 100ull << 30);
        p.set_int("RateInterval", 3);
    }
    EXPECT_EQ(Prefs(h.engine()).get_int("RateInterval"), 3);
}
