/*
 * Checks that pictures described in JSON are painted correctly and that the sprite library falls
 * back sensibly. The first two tests turn descriptions straight into images or expect a
 * std::runtime_error; the last asks a running engine's library for sprites by name.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/testing/Harness.h"

using namespace engine;
using nlohmann::json;

namespace {

// Rows follow one another with four bytes per pixel, so in a 20 wide image pixel (19, 1) starts at
// (20 + 19) * 4 = 156. The coordinates are not checked and must lie within the image.
const std::uint8_t* pixel(const Image& img, int x, int y) {
    return &img.rgba[(static_cast<std::size_t>(y) * img.width + x) * 4];
}

}  // namespace

TEST(PlaceholderArt, PaintsShapesInOrderOverTransparency) {
    json d = json::parse(R"({"size": [20, 10], "pixels_per_unit": 10, "shapes": [
        {"shape": "rect", "at": [0, 0, 20, 10], "color": "#0000FF"},
        {"shape": "ellipse", "at": [0, 0, 10, 10], "color": "#FF0000"},
        {"shape": "triangle", "at": [10, 0, 20, 0, 20, 10], "color": "#00FF0080"}]})");
    PlaceholderArt art = PlaceholderArt::from_description(d);
    EXPECT_EQ(art.image.width, 20);
    EXPECT_EQ(art.pixels_per_unit, 10);
    const std::uint8_t* centre = pixel(art.image, 5, 5);
    EXPECT_EQ(centre[0], 255);
    EXPECT_EQ(centre[2], 0);
    const std::uint8_t* corner = pixel(art.image, 0, 0);  // outside the ellipse
    EXPECT_EQ(corner[2], 255);
    // Alpha 80 hex is 128 of 255, about half, so green over blue gives roughly 128 green and 127
    // blue. The opaque rectangle below keeps the result opaque.
    const std::uint8_t* blended = pixel(art.image, 19, 1);
    EXPECT_NEAR(blended[1], 128, 1);
    EXPECT_NEAR(blended[2], 127, 1);
    EXPECT_EQ(blended[3], 255);
}

TEST(PlaceholderArt, BadDescriptionsAreRejectedWithAReason) {
    const char* bad[] = {
        R"([1, 2])",
        R"({"shapes": []})",
        R"({"size": [0, 5]})",
        R"({"size": [99999, 5]})",
        R"({"size": [4, 4], "pixels_per_unit": 0})",
        R"({"size": [4, 4], "shapes": [{"shape": "star", "at": [0, 0, 1, 1], "color": "#fff"}]})",
        R"({"size": [4, 4], "shapes": [{"shape": "rect", "at": [0, 0, 1], "color": "#FFFFFF"}]})",
        R"({"size": [4, 4], "shapes": [{"shape": "rect", "at": [0, 0, 1, 1], "color": "red"}]})",
        R"({"size": [4, 4], "shapes": [3]})",
    };
    // A text that was not valid JSON would throw the parser's own exception type and fail the
    // check, so the refusal has to come from from_description.
    for (const char* text : bad)
        EXPECT_THROW(PlaceholderArt::from_description(json::parse(text)), std::runtime_error)
            << text;
}

TEST(SpriteLibrary, PackagedArtMakesDistinctSpritesAndUnsafeOrUnknownNamesFallBack) {
    engine::testing::Harness h;
    SpriteLibrary& lib = h.engine().service<RenderSystem>().sprites();
    const Sprite& hero = lib.get("hero");
    EXPECT_TRUE(lib.has_description("hero"));
    EXPECT_NE(hero.texture, kNoTexture);
    EXPECT_GT(hero.world_size().x, 0);
    EXPECT_EQ(&lib.get("hero"), &hero) << "made once";

    for (const char* name : {"../../etc/passwd", "/abs/path", "nothing-called-this"}) {
        // Without clearing, the message for one name would satisfy the check for the next.
        h.clear_log();
        const Sprite& s = lib.get(name);
        EXPECT_NE(s.texture, kNoTexture) << name;
        // Leaving off the first letter matches the word with a capital or a small S.
        EXPECT_TRUE(h.logged("prite")) << name;
    }
}
