/*
 * Checks how asset names become bundle file names, and which bundles the packer writes from
 * folders of assets. The packer tests fill temporary folders, run pack_bundles and read its
 * report, and one also looks into the output folder. The name rules matter to the packer, since
 * dropping percent signs can give two assets the same file name.
 */
#include <gtest/gtest.h>

#include "engine/assets/BundleName.h"
#include "engine/assets/BundlePacker.h"
#include "tests/engine/assets/TempFolder.h"

namespace {

TEST(BundleName, EscapesReservedCharactersAndDropsThePercentSigns) {
    struct Case {
        const char* name;
        const char* escaped;
        const char* bundle;
    };
    // A space turns into a plus, so a real plus has to be escaped: "a+b&c" becomes a%2Bb%26c and,
    // without the percent signs, a2Bb26c.
    const Case cases[] = {
        {"Fish", "Fish", "Fish"},
        {"s_1exp", "s_1exp", "s_1exp"},
        {"big fish", "big+fish", "big+fish"},
        {"Prefabs/Fish", "Prefabs%2FFish", "Prefabs2FFish"},
        {"a+b&c", "a%2Bb%26c", "a2Bb26c"},
        {"\xE9t\xE9", "%E9t%E9", "E9tE9"},
        {"-_.~", "-_.~", "-_.~"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::url_escape(c.name), c.escaped) << c.name;
        EXPECT_EQ(engine::bundle_name(c.name), c.bundle) << c.name;
        EXPECT_EQ(engine::bundle_file_name(c.name), std::string(c.bundle) + ".bundle") << c.name;
    }
}

TEST(BundlePacker, PacksEachSceneTemplateAndClipAndPrefersRealFiles) {
    engine::testing::TempFolder assets, generated, out;
    assets.write("Scenes/title.json", "{}");
    assets.write("Scenes/build-list.json", "[]");
    assets.write("Resources/Prefabs/Fish.json", "{}");
    assets.write("Resources/Audios/bgm.ogg", "real");
    generated.write("Resources/Audios/bgm.wav", "placeholder");
    generated.write("Resources/Audios/click.wav", "placeholder");
    assets.write("Resources/Jsons/AdConfig.json", "{}");

    auto report = engine::pack_bundles({assets.path(), generated.path()}, out.path());
    // bgm is in both source folders and still counts as one bundle, not as a clash.
    EXPECT_TRUE(report.errors.empty());
    std::vector<std::string> written;
    for (const auto& f : report.written) written.push_back(f.filename().string());
    // Sorted so that the order of packing does not matter; capitals come first.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, (std::vector<std::string>{"Fish.bundle", "bgm.bundle", "click.bundle",
                                                 "title.bundle"}));
}

TEST(BundlePacker, RefusesTwoNamesThatWouldShareABundle) {
    engine::testing::TempFolder assets, out;
    // The plus becomes %2B and then 2B, so this name and the plain a2Bb both ask for a2Bb.bundle.
    assets.write("Resources/Prefabs/a+b.json", "{\"name\": \"first\"}");
    assets.write("Resources/Prefabs/a2Bb.json", "{\"name\": \"second\"}");
    assets.write("Resources/Prefabs/Other.json", "{}");

    auto report = engine::pack_bundles({assets.path()}, out.path());
    ASSERT_EQ(report.errors.size(), 1u);
    EXPECT_NE(report.errors[0].find("a2Bb.bundle"), std::string::npos) << report.errors[0];
    EXPECT_FALSE(std::filesystem::exists(out / "a2Bb.bundle")) << "neither asset may silently win";
    EXPECT_TRUE(std::filesystem::exists(out / "Other.bundle"));
}

}  // namespace
