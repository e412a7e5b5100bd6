#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/testing/Harness.h"

using namespace engine;

// A picture written as PNG reads back pixel for pixel, and a PNG in the data folder wins over
// the drawing of the same name.
TEST(ImageFile, PngRoundTripAndPackagedPicturesComeFirst) {
    auto dir = std::filesystem::temp_directory_path() / "dinosea-render-png";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Resources" / "Textures");
    Image image{3, 2, {}};
    for (int i = 0; i < 6; ++i)
        image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(i * 40), 10, 200,
                                             static_cast<std::uint8_t>(255 - i * 30)});
    ASSERT_TRUE(save_png(image, dir / "Resources" / "Textures" / "hero.png"));
    EXPECT_FALSE(save_png(Image{2, 2, {1, 2, 3}}, dir / "short.png")) << "too few pixels";

    Image back;
    ASSERT_TRUE(load_image_file(dir / "Resources" / "Textures" / "hero.png", back));
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, image.rgba);
    EXPECT_FALSE(load_image_file(dir / "missing.png", back));

    engine::testing::Harness::Options options;
    options.assets_dir = dir;
    options.generated_dir = engine::testing::Harness::source_assets();  // has hero.svg
    engine::testing::Harness h(options);
    const Sprite& hero = h.engine().service<RenderSystem>().sprites().get("hero");
    EXPECT_EQ(hero.pixels, (PixelSize{3, 2}));
    std::filesystem::remove_all(dir);
}

// A pipe or a device where a picture should be is passed over: reading it would never end.
TEST(ImageFile, OnlyRegularFilesAreRead) {
    auto dir = std::filesystem::temp_directory_path() / "dinosea-render-fifo";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "Resources" / "Textures");
    ::mkfifo((dir / "Resources" / "Textures" / "fifo.png").c_str(), 0644);
    std::filesystem::create_symlink("/dev/zero", dir / "Resources" / "Textures" / "zero.png");
    Image image;
    EXPECT_FALSE(load_image_file(dir / "Resources" / "Textures" / "fifo.png", image));
    EXPECT_FALSE(load_image_file(dir / "Resources" / "Textures" / "zero.png", image));
    std::filesystem::remove_all(dir);
}
