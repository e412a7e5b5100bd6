/*
 * Checks how parse_options turns command-line words into options, and which message it leaves in
 * error when a value does not fit its flag. Both tests create a real temporary folder for
 * --assets, since a folder that does not exist is itself an error.
 */
#include <gtest/gtest.h>

#include "app/Options.h"
#include "tests/engine/assets/TempFolder.h"

namespace {

using dinosea::parse_options;
using engine::testing::TempFolder;

TEST(Options, ReadsEveryFlag) {
    TempFolder assets;
    // The seed is 2^32 - 1, the largest 32-bit unsigned value, which a signed 32-bit parse would
    // reject.
    auto o = parse_options({"--headless", "--frames", "120", "--seed", "4294967295", "--assets",
                            assets.path().string(), "--frame-time", "0.02", "--scene", "Menu"});
    EXPECT_EQ(o.error, "");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 120);
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.assets_dir, assets.path());
    EXPECT_FLOAT_EQ(o.frame_time, 0.02f);
    EXPECT_EQ(o.scene, "Menu");
}

TEST(Options, ValuesThatAreNotWhatTheFlagTakesAreClearErrors) {
    TempFolder assets;
    const std::string folder = assets.path().string();
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--frames", "1e3"}, "--frames needs a whole number, not \"1e3\""},
        {{"--frames", "12x"}, "--frames needs a whole number, not \"12x\""},
        {{"--frames", ""}, "--frames needs a whole number, not \"\""},
        {{"--frames", "-1"}, "--frames must not be negative"},
        {{"--frames", "99999999999999999999"}, "--frames is out of range"},
        {{"--seed", "99999999999"}, "--seed is out of range"},
        {{"--seed", "-1"}, "--seed needs a whole number, not \"-1\""},
        {{"--frame-time", "0.5s"}, "--frame-time needs a number, not \"0.5s\""},
        {{"--frame-time", "nan"}, "--frame-time must be in (0, 1]"},
        {{"--assets", folder + "/missing"}, "--assets: there is no folder"},
        {{"--frames"}, "--frames needs a value"},
    };
    // A valid folder goes first, so the case's own flag is the sole fault. The missing-folder case
    // therefore passes --assets twice, and the later one must still be reported. Searching for a
    // part lets a message carry more text, such as the path.
    for (const auto& [args, error] : cases) {
        std::vector<std::string> with_assets = {"--assets", folder};
        with_assets.insert(with_assets.end(), args.begin(), args.end());
        auto o = parse_options(with_assets);
        EXPECT_NE(o.error.find(error), std::string::npos) << args[0] << ": " << o.error;
    }
}

}  // namespace
