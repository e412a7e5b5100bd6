/*
 * Runs the URL helpers and the JPEG header reader on fixed inputs and compares exact results. The
 * URL cases sit in tables whose failing rows print their input, so a new case is one more row. The
 * tests share no state.
 */
#include <gtest/gtest.h>

#include "engine/net/ImageDecode.h"
#include "engine/net/Url.h"

namespace {

// The input is a single segment, so a slash in it is data and becomes %2F. Escaping works per
// byte: one character of three UTF-8 bytes gives three escapes.
TEST(Url, EncodesOnePathSegment) {
    const std::pair<const char*, const char*> cases[] = {
        {"icon", "icon"},
        {"big icon", "big%20icon"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
        {"\xE5\x9B\xBE", "%E5%9B%BE"},
        {"-_.~", "-_.~"},
        {"100%", "100%25"},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(engine::percent_encode_segment(text), encoded) << text;
}

// The 0.00001 row matters most, since default float formatting would give 1e-05.
TEST(Url, WritesNumbersInPlainDecimal) {
    const std::pair<float, const char*> cases[] = {
        {0.5f, "0.5"}, {0.0f, "0"}, {1.0f, "1"}, {0.00001f, "0.00001"}, {0.123456f, "0.123456"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(engine::decimal_text(value), text) << value;
}

TEST(Url, TellsLoopbackHostsApart) {
    // 127.0.0.1.example only starts like the loopback address, so a prefix comparison would fail
    // here.
    const std::pair<const char*, bool> cases[] = {
        {"http://127.0.0.1:8080/x", true},    {"http://localhost/x", true},
        {"http://[::1]:80/", true},           {"https://example.com/x", false},
        {"http://127.0.0.1.example/", false}, {"http://LOCALHOST/", true},
    };
    for (const auto& [url, local] : cases) {
        auto parts = engine::parse_url(url);
        ASSERT_TRUE(parts) << url;
        EXPECT_EQ(engine::is_loopback_host(parts->host), local) << url;
    }
}

// Escapes are decoded once, before dot segments are resolved: %2E%2e climbs a folder, while
// %252e%252e becomes the plain text %2e%2e and stays.
TEST(Url, NormalisesALinkToWhereItLeads) {
    const std::pair<const char*, const char*> cases[] = {
        {"https://store.example/google/app7", "https://store.example/google/app7"},
        {"HTTPS://Store.Example/google/app7?id=1#top", "https://store.example/google/app7"},
        {"https://store.example/google/../../phish", "https://store.example/phish"},
        {"https://store.example/google/%2E%2e/phish", "https://store.example/phish"},
        {"https://store.example/google/..%2fphish", "https://store.example/phish"},
        {"https://store.example/google\\..\\phish", "https://store.example/phish"},
        {"https://store.example/google/./a/.", "https://store.example/google/a/"},
        {"https://store.example/google/%252e%252e/x", "https://store.example/google/%2e%2e/x"},
        {"https://store.example", "https://store.example/"},
        {"https://user@store.example/google/", ""},
        {"https://store.example/google/%2", ""},
        {"https://store.example/google/%00", ""},
        {"javascript:alert(1)", ""},
        {"https:///google/", ""},
    };
    for (const auto& [link, normal] : cases)
        EXPECT_EQ(engine::normalised_link(link), normal) << link;
    EXPECT_TRUE(engine::link_is_under("https://a.example/g/x", "https://a.example/g/"));
    // Resolves to /x, outside /g/, although the raw text starts with the base.
    EXPECT_FALSE(engine::link_is_under("https://a.example/g/../x", "https://a.example/g/"));
    EXPECT_FALSE(engine::link_is_under("https://a.example/gx", "https://a.example/g"))
        << "a prefix must end in a slash";
}

TEST(ImageHeader, ReadsJpegSizeFromItsFrameHeader) {
    // The first segment's length of 4 counts its own two bytes, so the frame header starts at
    // offset 8. There the height, 0x0064, comes before the width, 0x00C8.
    std::string jpeg = {'\xFF', '\xD8', '\xFF', '\xE0', '\x00', '\x04', 'J', 'F'};
    jpeg +=
        std::string{'\xFF', '\xC0', '\x00', '\x11', '\x08', '\x00', '\x64', '\x00', '\xC8', '\x03'};
    auto size = engine::image_header_size(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->first, 200);
    EXPECT_EQ(size->second, 100);
    EXPECT_FALSE(engine::image_header_size(jpeg.substr(0, 10))) << "cut before the frame header";
    EXPECT_FALSE(engine::image_header_size("GIF89a......"));
}

}  // namespace
