/*
 * Tests how image files are sized, refused and decoded. Small builders put together the leading
 * bytes of several formats, with any dimensions, so huge images can be announced without any pixel
 * data. Those bytes go to ImageCodec::ReadSize, which must report the announced size or nothing,
 * and to Decode, which must refuse an oversized image with one log line. A real encoded PNG then
 * covers a normal decode and, cut short, a failed one on two threads.
 */
#include "engine/log/Log.hpp"
#include "engine/render/ImageCodec.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using engine::ImageCodec;

namespace {

using Bytes = std::vector<uint8_t>;

// Literals passed here end at their first zero byte, so the builders add zeros as numbers.
void Put(Bytes& b, std::string_view text) {
    b.insert(b.end(), text.begin(), text.end());
}
void Be16(Bytes& b, uint32_t v) {
    b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)});
}
// The high half goes first, so 13 becomes 0, 0, 0, 13.
void Be32(Bytes& b, uint32_t v) {
    Be16(b, v >> 16);
    Be16(b, v & 0xFFFF);
}
void Le16(Bytes& b, uint32_t v) {
    b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)});
}
void Le32(Bytes& b, uint32_t v) {
    Le16(b, v & 0xFFFF);
    Le16(b, v >> 16);
}

// Headers only, as a hostile file would carry them: what follows never gets read when the size is refused.
Bytes Png(uint32_t w, uint32_t h) {
    // The 13 counts the IHDR data: two sizes of four bytes and five single bytes. The last four
    // bytes added fill the checksum's place.
    Bytes b;
    Put(b, "\x89PNG\r\n\x1a\n");
    Be32(b, 13);
    Put(b, "IHDR");
    Be32(b, w);
    Be32(b, h);
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

Bytes Jpeg(uint32_t w, uint32_t h) {
    Bytes b{0xFF, 0xD8, 0xFF, 0xE0};
    Be16(b, 6);
    Put(b, "JFIF");
    b.insert(b.end(), {0xFF, 0xFF, 0xC2});  // a fill byte, then a progressive frame header
    // The length counts itself: 2 + 1 + 2 + 2 + 4 = 11. Height comes before width in this header.
    Be16(b, 11);
    b.push_back(8);
    Be16(b, h);
    Be16(b, w);
    b.insert(b.end(), {1, 1, 0x11, 0});
    return b;
}

// A small screen with a comment extension, then a first image of its own size.
Bytes Gif(uint32_t w, uint32_t h) {
    Bytes b;
    Put(b, "GIF89a");
    // The screen is 1 x 1, so a reader that stops here misses the real size. It must step over the
    // colour table and the comment to reach the image.
    Le16(b, 1);
    Le16(b, 1);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});  // two-colour global table
    b.insert(b.end(), {0x21, 0xFE, 3, 'a', 'b', 'c', 0});
    b.push_back(0x2C);
    Le16(b, 0);
    Le16(b, 0);
    Le16(b, w);
    Le16(b, h);
    b.push_back(0);
    return b;
}

Bytes Bmp(uint32_t w, int32_t h) {
    Bytes b;
    Put(b, "BM");
    Le32(b, 0);
    Le32(b, 0);
    Le32(b, 54);
    Le32(b, 40);
    Le32(b, w);
    // A negative height marks rows stored from the top down. The size reported must be its
    // absolute value, so -10 reads as 10.
    Le32(b, uint32_t(h));
    return b;
}

Bytes WebpLossless(uint32_t w, uint32_t h) {
    Bytes b;
    Put(b, "RIFF");
    Le32(b, 0);
    Put(b, "WEBPVP8L");
    Le32(b, 5);
    b.push_back(0x2F);
    // Each side is stored less one in 14 bits, height above width: 300 x 200 packs as 299 | 199 <<
    // 14.
    Le32(b, (w - 1) | (h - 1) << 14);
    b.push_back(0);
    return b;
}

Bytes WebpExtended(uint32_t w, uint32_t h) {
    Bytes b;
    Put(b, "RIFF");
    Le32(b, 0);
    Put(b, "WEBPVP8X");
    Le32(b, 10);
    Le32(b, 0);
    // Each side less one in three bytes, lowest first: 70000 is stored as 69999, bytes 0x6F, 0x11,
    // 0x01.
    b.insert(b.end(), {uint8_t(w - 1), uint8_t((w - 1) >> 8), uint8_t((w - 1) >> 16)});
    b.insert(b.end(), {uint8_t(h - 1), uint8_t((h - 1) >> 8), uint8_t((h - 1) >> 16)});
    return b;
}

// An empty size means that ReadSize must report nothing.
struct HeaderCase {
    const char* label;
    Bytes bytes;
    std::optional<ImageCodec::Size> size;
};

std::vector<HeaderCase> HeaderCases() {
    Bytes junk{'J', 'U', 'N', 'K', 0, 0, 0, 0};
    Bytes svg;
    Put(svg, "<svg width=\"100000\" height=\"100000\"/>");
    Bytes jpegWithoutFrame{0xFF, 0xD8, 0xFF, 0xDA, 0, 2};
    Bytes truncatedPng = Png(4, 4);
    // Twenty bytes end right after the width, so the height is cut off.
    truncatedPng.resize(20);
    return {
        {"png", Png(16384, 16384), ImageCodec::Size{16384, 16384}},
        {"jpeg", Jpeg(640, 480), ImageCodec::Size{640, 480}},
        {"gif_first_image_counts", Gif(30000, 2), ImageCodec::Size{30000, 2}},
        {"bmp_top_down", Bmp(20, -10), ImageCodec::Size{20, 10}},
        {"webp_lossless", WebpLossless(300, 200), ImageCodec::Size{300, 200}},
        {"webp_extended", WebpExtended(70000, 70000), ImageCodec::Size{70000, 70000}},
        {"png_zero_width", Png(0, 5), std::nullopt},
        {"png_truncated", truncatedPng, std::nullopt},
        {"jpeg_without_frame", jpegWithoutFrame, std::nullopt},
        {"unknown_format", junk, std::nullopt},
        {"svg", svg, std::nullopt},
    };
}

class ImageHeaderTest : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ImageHeaderTest, AnnouncedSizeIsReadWithoutDecoding) {
    const auto size = ImageCodec::ReadSize(GetParam().bytes);
    // Fatal on a mismatch, so the expected size is known to exist where it is dereferenced below.
    ASSERT_EQ(size.has_value(), GetParam().size.has_value());
    if (size) {
        EXPECT_EQ(size->width, GetParam().size->width);
        EXPECT_EQ(size->height, GetParam().size->height);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ImageHeaderTest, ::testing::ValuesIn(HeaderCases()),
                         [](const auto& info) { return std::string(info.param.label); });

struct OversizedCase {
    const char* label;
    Bytes bytes;
};

class OversizedImageTest : public ::testing::TestWithParam<OversizedCase> {};

TEST_P(OversizedImageTest, IsRefusedFromItsHeaderWithALineNamingIt) {
    engine::LogCapture log;
    // The name is full of percent signs. It must reach the log unchanged, which fails if it is
    // ever used as a format string.
    EXPECT_EQ(ImageCodec::Decode(GetParam().bytes, "ab%files/%ui%3#Big"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "ab%files/%ui%3#Big")) << log.Lines()[0].text;
    EXPECT_TRUE(log.Contains("above the budget")) << log.Lines()[0].text;
}

// 4097 x 4096 is one column more than a 4096 square. The long row has only 100000 pixels, so there
// it is the side that is excessive. The WebP area is 2^40, which a 32-bit product would turn into
// 0.
INSTANTIATE_TEST_SUITE_P(Formats, OversizedImageTest,
                         ::testing::Values(OversizedCase{"png_16384_square", Png(16384, 16384)},
                                           OversizedCase{"png_just_over", Png(4097, 4096)},
                                           OversizedCase{"png_one_long_row", Png(100000, 1)},
                                           OversizedCase{"jpeg", Jpeg(20000, 20000)},
                                           OversizedCase{"gif", Gif(65535, 65535)},
                                           OversizedCase{"bmp", Bmp(50000, 50000)},
                                           OversizedCase{"webp", WebpExtended(1 << 20, 1 << 20)}),
                         [](const auto& info) { return std::string(info.param.label); });

Bytes RealPng() {
    engine::Texture texture(4, 4);
    texture.Fill({1, 2, 3, 255});
    return ImageCodec::EncodePng(texture);
}

TEST(ImageCodecBudget, ImagesWithinTheBudgetStillDecode) {
    auto texture = ImageCodec::Decode(RealPng(), "small");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width(), 4);
    EXPECT_EQ(texture->GetPixel(3, 3), (engine::Color32{1, 2, 3, 255}));
}

TEST(ImageCodecThreads, AFailedDecodeOnAWorkerLeavesNoSdlStateBehind) {
    Bytes damaged = RealPng();
    // Forty bytes reach past the 33 of signature and IHDR.
    damaged.resize(40);  // the header passes, the pixels are gone: SDL records an error
    engine::LogCapture log;
    ASSERT_EQ(ImageCodec::Decode(damaged, "damaged"), nullptr);  // the main thread's state is made here
    const int before = SDL_GetNumAllocations();
    std::thread worker([&] { EXPECT_EQ(ImageCodec::Decode(damaged, "damaged"), nullptr); });
    // Joined before counting, since SDL keeps its error state per thread and the worker's must be
    // gone by then.
    worker.join();
    EXPECT_EQ(SDL_GetNumAllocations(), before) << "the worker's error buffer outlived it";
    EXPECT_EQ(log.Count("does not decode"), 2u);
}

}  // namespace
