#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/Prefs.h"
#include "engine/testing/Harness.h"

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
    std::ofstream(h.user_dir() / "prefs.json") << "{\"FirstRun\": \"fal";
    Prefs p(h.engine());
    EXPECT_FALSE(p.has("FirstRun"));
    EXPECT_TRUE(h.logged("damaged"));
    EXPECT_TRUE(std::filesystem::exists(h.user_dir() / "prefs.json.damaged"));
    p.set_string("FirstRun", "false");
    EXPECT_EQ(Prefs(h.engine()).get_string("FirstRun"), "false");
}
