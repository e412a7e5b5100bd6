/*
 * Checks how Resources turns a name and a type into a file from the packaged or the generated
 * folder, and how long loaded objects stay cached. options() fills both folders before the harness
 * is built. FakeClip just keeps its file's bytes, so a test can tell from the content which file
 * was picked.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Template.h"
#include "engine/testing/Harness.h"
#include "tests/engine/assets/TempFolder.h"

namespace {

using engine::ResourceData;
using engine::Resources;
using engine::TextAsset;
using engine::testing::Harness;
using engine::testing::TempFolder;

struct FakeClip {
    std::string bytes;
};

class ResourcesTest : public ::testing::Test {
  protected:
    ResourcesTest() : harness_(options()) {
        // Two extensions share one loader, so a single name such as Audios/bgm can match files of
        // different formats.
        resources().register_type<FakeClip>({".wav", ".ogg"}, [](const ResourceData& d) {
            return std::make_shared<const FakeClip>(FakeClip{d.bytes});
        });
    }

    Harness::Options options() {
        assets_.write("Resources/Jsons/both.json", "{\"from\": \"assets\"}");
        generated_.write("Resources/Jsons/both.json", "{\"from\": \"generated\"}");
        generated_.write("Resources/Audios/click.wav", "placeholder");
        assets_.write("Resources/Audios/bgm.ogg", "real");
        generated_.write("Resources/Audios/bgm.wav", "placeholder");
        assets_.write("Resources/Audios/notes.txt", "just text");
        assets_.write("Resources/Prefabs/Fish.json", R"({"name": "Fish", "tag": "Fish"})");
        assets_.write("secret.txt", "outside the resources");
        Harness::Options o;
        o.assets_dir = assets_.path();
        o.generated_dir = generated_.path();
        return o;
    }

    Resources& resources() { return harness_.engine().service<Resources>(); }

    TempFolder assets_, generated_;
    Harness harness_;
};

TEST_F(ResourcesTest, FindsPackagedFilesBeforePlaceholders) {
    EXPECT_EQ(resources().load_text("Jsons/both"), "{\"from\": \"assets\"}");
    auto click = resources().load<FakeClip>("Audios/click");
    ASSERT_TRUE(click);
    EXPECT_EQ(click->bytes, "placeholder");
    // A real clip of another format replaces the placeholder of the same name.
    auto bgm = resources().load<FakeClip>("Audios/bgm");
    ASSERT_TRUE(bgm);
    EXPECT_EQ(bgm->bytes, "real");
}

TEST_F(ResourcesTest, AWrongTypeCountsAsMissing) {
    // notes.txt exists, but .txt is not registered for FakeClip, so the same name is found as text
    // and missing as a clip.
    EXPECT_FALSE(resources().load<FakeClip>("Audios/notes"));
    EXPECT_TRUE(resources().load<TextAsset>("Audios/notes"));
    EXPECT_FALSE(resources().load<TextAsset>("Audios/click"));
    EXPECT_FALSE(resources().load<int>("Audios/click")) << "an unregistered type finds nothing";
    EXPECT_FALSE(resources().load<FakeClip>("Audios/none"));
}

TEST_F(ResourcesTest, LoadsTemplatesThroughTheTemplateLibrary) {
    auto fish = resources().load<engine::Template>("Prefabs/Fish");
    ASSERT_TRUE(fish);
    EXPECT_EQ(fish->name(), "Fish");
    // Equal pointers show that both routes return the same template object.
    EXPECT_EQ(fish, harness_.engine().templates().find("Prefabs/Fish"));
}

// ../secret would reach a real file, one level above Resources. Several other spellings, such as
// Jsons//both, point at a file that does exist, so they are refused for their form: a path must be
// plain names joined by single slashes.
TEST_F(ResourcesTest, PathsNeverLeaveThePackagedFolder) {
    const std::string paths[] = {"../secret",    "/etc/hostname", "Jsons/../../secret",
                                 "Jsons//both",  "Jsons\\both",   "",
                                 "./Jsons/both", "Jsons/both/"};
    for (const auto& path : paths) {
        EXPECT_FALSE(resources().load<TextAsset>(path)) << path;
        EXPECT_FALSE(resources().find_data(path, {".txt", ".json"})) << path;
    }
}

TEST_F(ResourcesTest, ReleasesOnlyWhatNobodyHolds) {
    auto held = resources().load<FakeClip>("Audios/click");
    // The result is dropped at once, so the cache is the only holder of this clip and
    // release_unreferenced() removes it, while click survives through held.
    resources().load<FakeClip>("Audios/bgm");
    EXPECT_EQ(resources().cached_count(), 2u);
    EXPECT_EQ(resources().load<FakeClip>("Audios/click"), held)
        << "repeated loads share one object";

    resources().release_unreferenced();
    EXPECT_EQ(resources().cached_count(), 1u);

    generated_.write("Resources/Audios/click.wav", "changed");
    // The rewritten file is not seen while the old clip is cached. Once the last outside holder
    // lets go and garbage is collected, the next load reads the disk again.
    held.reset();
    resources().collect_garbage();
    EXPECT_EQ(resources().cached_count(), 0u);
    EXPECT_EQ(resources().load<FakeClip>("Audios/click")->bytes, "changed");
}

}  // namespace
