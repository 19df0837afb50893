/*
 * Runs whole frames of the UI through the offscreen renderer and checks the resulting pixels. The
 * fixture installs a clock, a renderer and a canvas in the engine's global state. Tests then place
 * boxes on the canvas, call Runtime::RunFrame and read the last frame through helpers that count y
 * from the bottom. The closing tests need no scene and check PNG encoding and text measuring
 * directly.
 */
#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/render/TextRasterizer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using engine::Color32;
using engine::OffscreenRenderer;
using engine::Texture;

namespace {

// 200 x 100 offscreen target cleared to black, with an overlay canvas.
class OffscreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        // Screen and renderer get the same size, so one unit on the canvas is one pixel in the
        // frame.
        engine::Screen::SetSize(200, 100);
        auto r = std::make_unique<OffscreenRenderer>(200, 100);
        // The bare pointer is taken before the move, after which `r` is empty and Graphics is the
        // owner.
        renderer = r.get();
        engine::Graphics::SetRenderer(std::move(r));
        engine::Graphics::SetClearColor({0, 0, 0, 1});
        canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override {
        // What SetUp installed is global, so it is taken out again here. The scene is shut down
        // while its renderer and clock are still in place.
        engine::Runtime::Shutdown();
        engine::Graphics::SetRenderer(nullptr);
        engine::Time::SetClock(nullptr);
    }
    engine::ui::RectTransform* Box(engine::SceneObject* parent, engine::Rect r) {
        auto* rt = engine::ui::RectTransform::Of(engine::SceneObject::Create("Box", parent));
        // With anchors and pivot all at the lower left, position and size are exactly the given
        // rectangle, measured from the parent's lower-left corner.
        rt->SetAnchors({0, 0}, {0, 0});
        rt->SetPivot({0, 0});
        rt->SetSizeDelta({r.width, r.height});
        rt->SetAnchoredPosition({r.x, r.y});
        return rt;
    }
    // Pixel in screen coordinates (origin bottom-left) of the last frame.
    Color32 At(int x, int y) const { return renderer->lastFrame().GetPixel(x, renderer->height() - 1 - y); }
    // Counts pixels that differ at all from the background. The upper bounds are excluded, so 0,
    // 0, 200, 100 covers the whole frame.
    int CountNot(Color32 background, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                n += At(x, y) == background ? 0 : 1;
            }
        }
        return n;
    }

    std::shared_ptr<engine::ManualClock> clock;
    OffscreenRenderer* renderer = nullptr;
    engine::SceneObject* canvas = nullptr;
};

TEST_F(OffscreenTest, AnImageOfAKnownColourLandsWhereItWasPlaced) {
    auto* image = Box(canvas, {20, 10, 30, 40})->gameObject()->AddComponent<engine::ui::Image>();
    image->SetColor({1, 0, 0, 1});
    engine::Runtime::RunFrame();
    const Color32 red{255, 0, 0, 255};
    const Color32 black{0, 0, 0, 255};
    EXPECT_EQ(At(20, 10), red);
    // The box starts at 20 and is 30 wide, so column 49 is its last and 50 is already outside. The
    // same goes for rows 10 to 49.
    EXPECT_EQ(At(49, 49), red);
    EXPECT_EQ(At(19, 10), black);
    EXPECT_EQ(At(50, 49), black);
    EXPECT_EQ(At(20, 50), black);
    // The exact total shows that nothing else was drawn anywhere in the frame.
    EXPECT_EQ(CountNot(black, 0, 0, 200, 100), 30 * 40);
}

TEST_F(OffscreenTest, TextureTintAlphaAndFlipAreApplied) {
    auto texture = std::make_shared<Texture>(2, 1);
    texture->SetPixel(0, 0, {0, 0, 255, 255});
    texture->SetPixel(1, 0, {255, 255, 255, 255});
    // Two texels across 20 pixels: columns 0..9 show the blue one and 10..19 the white one.
    auto* image = Box(canvas, {0, 0, 20, 10})->gameObject()->AddComponent<engine::ui::Image>();
    image->SetSprite(engine::Sprite::FromTexture(texture));
    image->SetColor({1, 1, 0, 0.5f});
    engine::Runtime::RunFrame();
    // Left half blue * yellow = black at half opacity over black; right half white * yellow = yellow.
    EXPECT_EQ(At(2, 5), (Color32{0, 0, 0, 255}));
    // Half of 255 is 127.5, rounded to 128. Alpha stays 255 because the screen below is opaque.
    EXPECT_EQ(At(15, 5), (Color32{128, 128, 0, 255}));
    image->gameObject()->transform().localScale = {-1, 1, 1};  // mirrored about its pivot (left edge)
    // Mirroring about the left edge moves the image to -20..0. Shifting it by its width brings it
    // back to 0..20, now with white on the left.
    engine::ui::RectTransform::Find(image->gameObject())->SetAnchoredPosition({20, 0});
    image->SetColor({1, 1, 1, 1});
    engine::Runtime::RunFrame();
    EXPECT_EQ(At(15, 5), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(2, 5), (Color32{255, 255, 255, 255}));
}

TEST_F(OffscreenTest, AMaskClipsItsChildren) {
    auto* clip = Box(canvas, {0, 0, 50, 50});
    clip->gameObject()->AddComponent<engine::ui::RectMask2D>();
    // The child is twice the mask's size each way, so without clipping the count would be 10000
    // instead of 2500.
    Box(clip->gameObject(), {0, 0, 100, 100})->gameObject()->AddComponent<engine::ui::Image>();
    engine::Runtime::RunFrame();
    EXPECT_EQ(CountNot({0, 0, 0, 255}, 0, 0, 200, 100), 50 * 50);
}

TEST_F(OffscreenTest, RadialFillCoversTheExpectedShare) {
    auto* image = Box(canvas, {0, 0, 100, 100})->gameObject()->AddComponent<engine::ui::Image>();
    image->SetType(engine::ui::Image::Type::FILLED);
    image->SetFillMethod(engine::ui::Image::FillMethod::RADIAL_360);
    image->SetFillAmount(0.25f);
    engine::Runtime::RunFrame();
    // From the bottom, clockwise a quarter turn: the lower-left quadrant.
    const int filled = CountNot({0, 0, 0, 255}, 0, 0, 100, 100);
    // A quarter of 100 x 100 is 2500. The slack is for pixels along the two straight edges of the
    // sector, 50 each.
    EXPECT_NEAR(filled, 2500, 150);
    EXPECT_NE(At(20, 20), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(At(80, 80), (Color32{0, 0, 0, 255}));
}

TEST_F(OffscreenTest, ACyrillicLabelDrawsGlyphs) {
    auto* label = Box(canvas, {5, 5, 190, 90})->gameObject()->AddComponent<engine::ui::Label>();
    label->SetText("Привет, мир");
    label->SetFontSize(24);
    label->SetAlignment(engine::ui::TextAnchor::MIDDLE_CENTER);
    engine::Runtime::RunFrame();
    // Glyph shapes depend on the font, so only a lower bound is checked. It is enough to tell
    // drawn text from a blank label.
    const int lit = CountNot({0, 0, 0, 255}, 0, 0, 200, 100);
    EXPECT_GT(lit, 200);
    // Centred: nothing at the far edges.
    EXPECT_EQ(CountNot({0, 0, 0, 255}, 0, 0, 10, 100), 0);
    // The label box reaches from 5 to 195, so each strip overlaps it by five columns. Text aligned
    // to a side instead of centred could land there.
    EXPECT_EQ(CountNot({0, 0, 0, 255}, 190, 0, 200, 100), 0);
}

TEST_F(OffscreenTest, ScreenshotIsAPngOfTheLastFrame) {
    Box(canvas, {0, 0, 10, 10})->gameObject()->AddComponent<engine::ui::Image>()->SetColor({0, 1, 0, 1});
    engine::Runtime::RunFrame();
    const auto path = std::filesystem::temp_directory_path() / "engine_render_screenshot_test.png";
    ASSERT_TRUE(engine::Graphics::SaveScreenshot(path.string()));
    auto loaded = engine::ImageCodec::DecodeFile(path.string());
    std::filesystem::remove(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->width(), 200);
    EXPECT_EQ(loaded->height(), 100);
    // File row 95 of 100 is y = 4 on screen, inside the box at the bottom.
    EXPECT_EQ(loaded->GetPixel(5, 95), (Color32{0, 255, 0, 255}));  // rows from the top in the file
    EXPECT_EQ(loaded->GetPixel(50, 50), (Color32{0, 0, 0, 255}));
}

TEST(ImageCodec, PngBytesRoundTrip) {
    Texture t(3, 2);
    t.SetPixel(0, 0, {10, 20, 30, 255});
    t.SetPixel(2, 1, {200, 100, 50, 128});
    const auto bytes = engine::ImageCodec::EncodePng(t);
    ASSERT_FALSE(bytes.empty());
    auto back = engine::ImageCodec::Decode(bytes, "x");
    ASSERT_NE(back, nullptr);
    // Compares the whole buffer, including the pixels left unset above and the half-transparent
    // one, whose colour must survive unchanged.
    EXPECT_EQ(back->pixels(), t.pixels());
}

TEST(ImageCodec, BytesThatAreNoImageGiveNothingAndALogLine) {
    engine::LogCapture log;
    const std::vector<uint8_t> junk{1, 2, 3, 4, 5};
    EXPECT_EQ(engine::ImageCodec::Decode(junk, "junk.png"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "junk.png"));
    // Empty input takes the same way out as junk: a null result.
    EXPECT_EQ(engine::ImageCodec::Decode({}, "empty.png"), nullptr);
}

TEST(TextRasterizer, WrapsAtTheWidthAndKeepsLongWordsInside) {
    const engine::TextRun run{"alpha beta gamma delta", {1, 1, 1, 1}, 20, engine::FontStyle::NORMAL};
    // Measured without a width limit, this gives the height of a single line, the unit for the
    // comparisons below.
    const auto one = engine::TextRasterizer::Measure({&run, 1}, {});
    const auto wrapped = engine::TextRasterizer::Measure({&run, 1}, {80});
    // More than two and a half line heights means at least three lines, without relying on exact
    // font metrics.
    EXPECT_GT(wrapped.y, one.y * 2.5f);
    EXPECT_LE(wrapped.x, 80);
    // One word without spaces, wider than the limit, so it can only fit by being broken inside.
    const engine::TextRun word{"Превосходительство", {1, 1, 1, 1}, 20, engine::FontStyle::NORMAL};
    const auto cut = engine::TextRasterizer::Measure({&word, 1}, {60});
    EXPECT_LE(cut.x, 60);
    EXPECT_GT(cut.y, one.y * 2.5f);
}

}  // namespace
