#include <gtest/gtest.h>

#include "engine/net/ImageDecode.h"
#include "tests/engine/net/ImageBytes.h"
#include "tests/engine/net/TestImages.h"

namespace {

using engine::decode_image;
using engine::image_header_size;
using test_support::jpeg_bytes;
using test_support::png_bytes;

void put_u16(std::string& b, std::size_t at, unsigned v) {
    b[at] = static_cast<char>(v >> 8);
    b[at + 1] = static_cast<char>(v & 0xFF);
}

// The JPEG with its frame header rewritten to claim `side` x `side` pixels.
std::string with_frame_side(std::string jpeg, unsigned side) {
    for (std::size_t i = 2; i + 9 < jpeg.size();) {
        auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (marker == 0xC0) {
            put_u16(jpeg, i + 5, side);
            put_u16(jpeg, i + 7, side);
            return jpeg;
        }
        i += 2 + (static_cast<unsigned char>(jpeg[i + 2]) << 8 |
                  static_cast<unsigned char>(jpeg[i + 3]));
    }
    return {};
}

// A JPEG whose first frame header, read naively, says 257x257, but whose decoder skips that
// header (it sits inside an application segment after a restart marker) and makes a
// 4096x4096 picture from the real one behind it: 16 times the pixels the limits allow.
std::string jpeg_larger_than_its_header() {
    std::string b = "\xFF\xD8\xFF\xD0";
    b += "\xFF\xE1";               // naively: the restart marker's length is 0xFFE1
    put_u16(b += "..", 6, 65530);  // the application segment covers the decoy
    b.resize(65509, '\0');
    b += "\xFF\xC0";
    b += std::string("\x00\x11\x08\x01\x01\x01\x01\x03", 8);
    b.resize(65536, '\0');
    return b + with_frame_side(jpeg_bytes(8, 8), 4096).substr(2);
}

TEST(ImageDecode, DecodesPicturesWithinTheLimits) {
    std::string error;
    auto image = decode_image(jpeg_bytes(5, 3), {}, error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 5);
    EXPECT_EQ(image->height, 3);
    EXPECT_EQ(image->rgba.size(), 5u * 3u * 4u);
}

TEST(ImageDecode, APngWhoseChunksRunPastItsEndIsRefusedUnread) {
    std::string png = png_bytes(4, 4);
    std::string error;
    ASSERT_TRUE(decode_image(png, {}, error)) << error;
    const std::size_t first_chunk_after_header = 8 + 12 + 13;
    std::string claims_more = png;
    claims_more[first_chunk_after_header] = '\x7F';  // its length now claims about 2 GB
    EXPECT_FALSE(decode_image(claims_more, {}, error));
    EXPECT_EQ(error, "damaged PNG: a chunk runs past the end of the file");
    EXPECT_FALSE(decode_image(png.substr(0, png.size() - 12), {}, error)) << "no end chunk";
}

TEST(ImageDecode, ThePictureTheDecoderMakesIsHeldToTheLimitsNotTheHeader) {
    const std::string bomb = jpeg_larger_than_its_header();
    ASSERT_EQ(image_header_size(bomb), std::make_pair(257, 257)) << "the header passes";
    std::string error;
    EXPECT_FALSE(decode_image(bomb, {}, error));
    EXPECT_NE(error.find("over the limit"), std::string::npos) << error;

    engine::ImageLimits small;
    small.max_side = 4;
    EXPECT_FALSE(decode_image(jpeg_bytes(8, 3), small, error)) << "8 px wide";
    EXPECT_NE(error.find("over the limit"), std::string::npos) << error;
}

// A few bytes a scan, a pass over the whole picture each: a file at the size cap of an icon
// or a tile would keep the decoder busy for minutes. The scan count refuses it unread, and
// past that the decoder's time stops it, as does a cancel from another thread.
TEST(ImageDecode, AJpegOfEndlessScansIsDroppedNotDecodedForMinutes) {
    for (std::size_t cap : {std::size_t{2} << 20, std::size_t{8} << 20}) {
        SCOPED_TRACE(cap);
        std::string jpeg = engine::testing::progressive_jpeg(static_cast<int>((cap - 9000) / 18));
        ASSERT_LE(jpeg.size(), cap);
        engine::ImageLimits limits{cap, 2048};
        std::string error;
        EXPECT_FALSE(decode_image(jpeg, limits, error));
        EXPECT_NE(error.find("scans is over the limit"), std::string::npos) << error;

        engine::ImageLimits any_scans = limits;
        any_scans.max_jpeg_scans = 1 << 30;
        any_scans.max_seconds = 0.05f;
        EXPECT_FALSE(decode_image(jpeg, any_scans, error));
        EXPECT_NE(error.find("took longer than 0.05 s"), std::string::npos) << error;

        any_scans.max_seconds = 600;
        std::atomic<bool> cancelled{true};
        EXPECT_FALSE(decode_image(jpeg, any_scans, error, &cancelled));
        EXPECT_NE(error.find("cancelled"), std::string::npos) << error;
    }
    std::string error;
    auto usual = decode_image(engine::testing::progressive_jpeg(1), {}, error);
    ASSERT_TRUE(usual) << error;
    EXPECT_EQ(usual->width, 2048);
}

}  // namespace
