/*
 * Checks how SVG drawings become sprites: their world size, their pixel count, the mark given for
 * names that cannot be drawn, and the two lower calls that read a root size and rasterise. The
 * sprite tests write drawings into a temporary data folder, start a Library on it and ask for
 * sprites by their path under Resources/Textures without the extension. The log is part of the
 * result, because a failed lookup still returns a sprite and gives itself away by a warning. The
 * last test runs such lookups over the packaged art.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/anim/SkeletonLibrary.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SvgImage.h"
#include "support/DataFolder.h"

using namespace engine;

namespace {

// At 100 pixels to the unit this drawing is 2 by 1 world units. The ellipse spans x 10 to 190 and
// y 5 to 95, so the corners stay clear.
const char* kCircle = R"(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <ellipse cx="100" cy="50" rx="90" ry="45" fill="#FF0000"/>
</svg>)";

void write_text(const test_support::DataFolder& data, const std::string& rel,
                const std::string& text) {
    auto path = data.dir() / rel;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is closed and complete when this statement ends;
    // binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
}

// Runs an engine on the test's folder. The tests write their files before making one, and use the
// sprite references only while it lives.
struct Library {
    explicit Library(const test_support::DataFolder& data) : h(options(data)) {}
    static engine::testing::Harness::Options options(const test_support::DataFolder& data) {
        auto o = data.options();
        o.generated_dir = data.dir();  // no packaged placeholders behind the test's own files
        return o;
    }
    SpriteLibrary& sprites() { return h.engine().service<RenderSystem>().sprites(); }
    engine::testing::Harness h;
};

}  // namespace

TEST(SvgSprite, WorldSizeComesFromTheDrawingWhateverTheRasterSize) {
    test_support::DataFolder data;
    write_text(data, "Resources/Textures/props/egg.svg", kCircle);
    std::string big = kCircle;
    // Replaces the five characters that open the root tag, adding 50 pixels to the unit: the same
    // drawing is now 200 / 50 = 4 units wide and 2 high.
    big.replace(big.find("<svg "), 5, R"(<svg data-pixels-per-unit="50" )");
    write_text(data, "Resources/Textures/big_egg.svg", big);
    Library lib(data);

    const Sprite& egg = lib.sprites().get("props/egg");
    EXPECT_EQ(egg.pixels, (PixelSize{200, 100})) << "the drawing's own size at the default zoom";
    EXPECT_FLOAT_EQ(egg.world_size().x, 2);
    EXPECT_FLOAT_EQ(egg.world_size().y, 1);
    EXPECT_EQ(&lib.sprites().get("props/egg"), &egg) << "rasterised once";

    lib.sprites().set_screen_pixels_per_unit(250);  // a camera zoomed in 2.5 times past 100
    const Sprite& near = lib.sprites().get("big_egg");
    // 4 units at 250 pixels each would take 1000 pixels across, but four times the drawing's 200
    // is 800.
    EXPECT_EQ(near.pixels, (PixelSize{800, 400})) << "capped at four times its own size";
    EXPECT_FLOAT_EQ(near.world_size().x, 4);
    EXPECT_FLOAT_EQ(near.world_size().y, 2);
    EXPECT_EQ(lib.h.count_logged(LogKind::Warning), 0u);
}

// Elements times pixels bounds a drawing's cost: a crowded one comes out with fewer pixels, at
// its own world size.
TEST(SvgSprite, ACrowdedDrawingIsDrawnWithFewerPixels) {
    test_support::DataFolder data;
    std::string crowded = kCircle;
    std::string ellipses;
    // With the first ellipse and the root element these make the 1001 elements used in the check
    // below.
    for (int i = 0; i < 999; ++i) ellipses += R"(<ellipse cx="100" cy="50" rx="1" ry="1"/>)";
    crowded.insert(crowded.find("</svg>"), ellipses);
    write_text(data, "Resources/Textures/crowded.svg", crowded);
    Library lib(data);
    lib.sprites().set_screen_pixels_per_unit(250);

    const Sprite& s = lib.sprites().get("crowded");
    EXPECT_LT(1001.0 * s.pixels.width * s.pixels.height, kMostSvgElementPixels);
    EXPECT_GT(s.pixels.width, 100);
    // Sides are whole pixels, so the 2 to 1 shape may be off by a pixel and the world height by a
    // little.
    EXPECT_NEAR(s.pixels.width, 2 * s.pixels.height, 1);
    EXPECT_FLOAT_EQ(s.world_size().x, 2);
    EXPECT_NEAR(s.world_size().y, 1, 0.01);
    EXPECT_EQ(lib.h.count_logged(LogKind::Warning), 0u);
}

TEST(SvgSprite, PngBesideItWinsAndBrokenOrUnsafeNamesGiveTheMarkOnce) {
    test_support::DataFolder data;
    write_text(data, "Resources/Textures/hero.svg", kCircle);
    // The picture is 3 by 2 and the drawing 200 by 100, so the size alone tells which of the two
    // was loaded.
    ASSERT_TRUE(save_png(Image{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 255)},
                         data.dir() / "Resources/Textures/hero.png"));
    // The first text stops inside its root tag; the next has a width only on its rect, which says
    // nothing about the root.
    write_text(data, "Resources/Textures/cut.svg", R"(<svg width="10" height="10")");
    write_text(data, "Resources/Textures/sizeless.svg", R"(<svg><rect width="5"/></svg>)");
    // A good drawing one level above Textures: a name that climbed out with ".." would find it and
    // come back without a warning.
    write_text(data, "Resources/Outside.svg", kCircle);
    std::string crowded = R"(<svg width="100" height="100">)";
    // Counting up to and including the limit gives one rect too many, even before the root is
    // counted.
    for (std::size_t i = 0; i <= kMostSvgElements; ++i)
        crowded += R"(<rect width="1" height="1"/>)";
    write_text(data, "Resources/Textures/crowded.svg", crowded + "</svg>");
    Library lib(data);

    EXPECT_EQ(lib.sprites().get("hero").pixels, (PixelSize{3, 2}));
    // A name with no file yields the mark, and its size is the measure for the bad names below.
    const PixelSize mark = lib.sprites().get("no-such-sprite").pixels;
    const std::string too_long(300, 'n');  // longer than a file name may be
    for (const std::string name :
         {"cut", "sizeless", "../Outside", "props/../../Outside", "crowded", too_long.c_str()}) {
        // Drops the warnings of earlier lookups, the mark's own included, so the count belongs to
        // this name alone.
        lib.h.clear_log();
        const Sprite& s = lib.sprites().get(name);
        EXPECT_NE(s.texture, kNoTexture) << name;
        EXPECT_EQ(s.pixels, mark) << name;
        EXPECT_EQ(lib.h.count_logged(LogKind::Warning), 1u) << name;
        lib.sprites().get(name);
        EXPECT_EQ(lib.h.count_logged(LogKind::Warning), 1u) << name << ": warned once";
    }
}

TEST(SvgImage, RootSizeAndPixelsPerUnit) {
    // The drawings here stop after the root tag, because the size is read from that tag alone.
    // Plain and px lengths count, in either kind of quotes; the viewBox decides when width and
    // height are missing or in cm; a tag inside a comment is skipped; 100 pixels to the unit is
    // the default.
    struct Case {
        const char* text;
        float width, height, ppu;  // width 0: refused
    } cases[] = {
        {R"(<svg width="64" height="32">)", 64, 32, 100},
        {R"(<svg width="64px" height='32px' data-pixels-per-unit="50">)", 64, 32, 50},
        {R"(<svg viewBox="0 0 40 20">)", 40, 20, 100},
        {R"(<svg viewBox="0,0,40,20" width="10cm" height="5cm">)", 40, 20, 100},
        {R"(<!-- <svg width="1" height="1"> --><svg width="9" height="9">)", 9, 9, 100},
        {R"(<svgx width="9" height="9">)", 0, 0, 0},
        {R"(<svg width="0" height="9">)", 0, 0, 0},
        {R"(<svg width="99999" height="9">)", 0, 0, 0},
        {R"(<svg width="9" height="9" data-pixels-per-unit="-2">)", 0, 0, 0},
        {"not a drawing", 0, 0, 0},
    };
    for (const Case& c : cases) {
        std::string error;
        auto size = read_svg_size(c.text, error);
        // A refusal must come with a reason. The continue keeps the empty result from being
        // dereferenced further down.
        if (c.width == 0) {
            EXPECT_FALSE(size) << c.text;
            EXPECT_FALSE(error.empty()) << c.text;
            continue;
        }
        ASSERT_TRUE(size) << c.text << ": " << error;
        EXPECT_FLOAT_EQ(size->width, c.width) << c.text;
        EXPECT_FLOAT_EQ(size->height, c.height) << c.text;
        EXPECT_FLOAT_EQ(size->pixels_per_unit, c.ppu) << c.text;
    }
}

TEST(SvgImage, RasterisesAntiAliasedAtTheAskedSize) {
    Image image;
    std::string error;
    // Twice the drawing's own size, so its centre (100, 50) lands on pixel (200, 100).
    ASSERT_TRUE(rasterise_svg(kCircle, {400, 200}, image, error)) << error;
    ASSERT_EQ(image.width, 400);
    ASSERT_EQ(image.height, 200);
    // Pixels lie row after row, four bytes each, with alpha at offset 3.
    auto alpha = [&](int x, int y) { return image.rgba[(y * image.width + x) * 4 + 3]; };
    EXPECT_EQ(image.rgba[(100 * 400 + 200) * 4 + 0], 255) << "red in the middle";
    EXPECT_EQ(alpha(200, 100), 255);
    EXPECT_EQ(alpha(2, 2), 0) << "clear outside";
    // On row 100 the doubled ellipse runs from x = 20 to x = 380; a partly covered pixel at each
    // end makes the two.
    int partial = 0;
    for (int x = 0; x < 400; ++x)
        if (alpha(x, 100) > 0 && alpha(x, 100) < 255) ++partial;
    EXPECT_GE(partial, 2) << "soft edges where the ellipse crosses the middle row";
}

// Every packaged drawing rasterises cleanly, and every packaged skeleton draws its parts with
// packaged sprites.
TEST(SvgSprite, PackagedArtAndSkeletonPartsAllDraw) {
    engine::testing::Harness h;
    SpriteLibrary& sprites = h.engine().service<RenderSystem>().sprites();
    auto root = engine::testing::Harness::source_assets() / "Resources";
    std::vector<std::string> names;
    // Turns a path such as Textures/props/egg.svg into props/egg, the form that get takes.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Textures"))
        if (entry.path().extension() == ".svg")
            names.push_back(
                entry.path().lexically_relative(root / "Textures").replace_extension().string());
    // An empty list would let the final loop pass without checking a drawing.
    ASSERT_FALSE(names.empty());
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Animations")) {
        if (entry.path().extension() != ".json") continue;
        auto name = entry.path().lexically_relative(root / "Animations").replace_extension();
        auto skeleton = h.engine().service<SkeletonLibrary>().find(name.string());
        ASSERT_TRUE(skeleton) << entry.path();
        // Part sprites join the same list, so a part that names no packaged drawing fails in the
        // loop below.
        for (const auto& part : skeleton->parts()) names.push_back(part.sprite);
    }
    for (const auto& name : names) {
        h.clear_log();
        const Sprite& s = sprites.get(name);
        EXPECT_GT(s.world_size().x, 0) << name;
        // A missing sprite would still come back as the mark, so the warning count is what catches
        // it.
        EXPECT_EQ(h.count_logged(LogKind::Warning), 0u) << name;
    }
}
