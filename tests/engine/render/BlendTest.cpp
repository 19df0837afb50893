// The offscreen renderer's blending against a straightforward straight-alpha "over" in floating point,
// and its reuse of frames and of copies at drawn size.
#include "engine/render/Graphics.hpp"
#include "engine/render/ImageCodec.hpp"
#include "engine/render/OffscreenRenderer.hpp"
#include "engine/runtime/Runtime.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using engine::Color;
using engine::Color32;
using engine::OffscreenRenderer;
using engine::Rect;
using engine::Texture;

namespace {

// Width differs from height, so a mix-up of the two axes shows.
constexpr int W = 16;
constexpr int H = 8;

// src (straight) times tint over dst (straight), in floating point.
Color32 Over(Color32 texel, Color tint, Color32 dst) {
    // Texel and tint alpha multiply: 192 with a tint alpha of 0.5 gives 0.753 * 0.5 = 0.376.
    const float sa = texel.a / 255.0f * tint.a;
    const float s[3] = {texel.r / 255.0f * tint.r, texel.g / 255.0f * tint.g, texel.b / 255.0f * tint.b};
    const float da = dst.a / 255.0f;
    const float d[3] = {dst.r / 255.0f, dst.g / 255.0f, dst.b / 255.0f};
    // The screen shows through only where the source does not cover it. Alpha 128 over alpha 128
    // gives 0.502 + 0.502 * 0.498 = 0.752, which is 192 as a byte.
    const float oa = sa + da * (1 - sa);
    float o[3] = {0, 0, 0};
    for (int c = 0; c < 3; ++c) {
        // Colours are weighted by alpha for the sum, then divided by the resulting alpha to make
        // them straight again. Red 240 at alpha 128 over blue at alpha 128 gives 0.941 * 0.502 /
        // 0.752 = 0.628, or 160. With a resulting alpha of zero there is no colour to recover, and
        // the check avoids dividing by zero.
        o[c] = oa > 0 ? (s[c] * sa + d[c] * da * (1 - sa)) / oa : 0;
    }
    // Clamped first, since a value outside 0..1 would wrap in the cast. Halves round up: 0.5 * 255
    // = 127.5 becomes 128.
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(o[0]), byte(o[1]), byte(o[2]), byte(oa)};
}

// Rounds as Over does, so the reference blends onto the clear colour as a frame of bytes can hold
// it, not onto the exact float.
Color32 Bytes(Color c) {
    auto byte = [](float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

::testing::AssertionResult Near(Color32 got, Color32 want, int tolerance = 2) {
    // The worst channel decides. The bytes are promoted to int before subtracting, so a negative
    // difference does not wrap.
    const int diff = std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b),
                               std::abs(got.a - want.a)});
    if (diff <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    // Without the int casts the stream would print the bytes as characters.
    return ::testing::AssertionFailure() << "got (" << int(got.r) << "," << int(got.g) << "," << int(got.b)
                                         << "," << int(got.a) << ") want (" << int(want.r) << ","
                                         << int(want.g) << "," << int(want.b) << "," << int(want.a) << ")";
}

// With one colour throughout, the result does not depend on which texel is sampled, so only the
// blending is tested.
std::shared_ptr<Texture> Solid(int w, int h, Color32 c) {
    auto t = std::make_shared<Texture>(w, h);
    t->Fill(c);
    return t;
}

enum class Shape { QUAD, TRIANGLES, SOLID };

// The name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
struct BlendCase {
    const char* name;
    Shape shape;
    Color32 texel;  // SOLID: ignored (the tint is the colour)
    Color tint;
    Color clear;
};

// Texel alphas of 0, 1, 254 and 255 cover both ends of the range, where a rounding slip turns
// almost opaque into opaque or almost transparent into nothing. The last column varies the alpha
// of the screen below as well.
const BlendCase kBlendCases[] = {
    {"TransparentTexelLeavesTheScreen", Shape::QUAD, {200, 10, 10, 0}, {1, 1, 1, 1}, {0.2f, 0.4f, 0.6f, 1}},
    {"OpaqueTexelReplacesIt", Shape::QUAD, {200, 10, 90, 255}, {1, 1, 1, 1}, {0.2f, 0.4f, 0.6f, 1}},
    {"HalfTransparentTexel", Shape::QUAD, {250, 120, 0, 128}, {1, 1, 1, 1}, {0.2f, 0.4f, 0.6f, 1}},
    {"AlmostOpaqueTexel", Shape::QUAD, {10, 250, 30, 254}, {1, 1, 1, 1}, {1, 1, 1, 1}},
    {"AlmostTransparentTexel", Shape::QUAD, {255, 255, 255, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}},
    {"TintedColour", Shape::QUAD, {255, 200, 100, 255}, {1, 0.5f, 0.25f, 1}, {0, 0, 0, 1}},
    {"TintedAlphaOverTransparency", Shape::QUAD, {255, 128, 64, 192}, {0.5f, 1, 1, 0.5f}, {1, 1, 0, 1}},
    {"TintAlphaZeroDrawsNothing", Shape::QUAD, {255, 0, 0, 255}, {1, 1, 1, 0}, {0, 0, 1, 1}},
    {"OntoATransparentScreenKeepsTheColour", Shape::QUAD, {40, 160, 240, 128}, {1, 1, 1, 1}, {0, 0, 0, 0}},
    {"OntoAHalfTransparentScreen", Shape::QUAD, {240, 40, 40, 128}, {1, 1, 1, 1}, {0, 0, 1, 0.5f}},
    {"SolidHalfColour", Shape::SOLID, {}, {1, 0.5f, 0, 0.5f}, {0, 0, 1, 1}},
    {"SolidOpaqueColour", Shape::SOLID, {}, {0.1f, 0.9f, 0.3f, 1}, {0, 0, 0, 1}},
    {"TrianglesTintedHalf", Shape::TRIANGLES, {255, 255, 255, 255}, {1, 0, 0.5f, 0.5f}, {0, 1, 0, 1}},
    {"TrianglesHalfTexel", Shape::TRIANGLES, {0, 0, 255, 100}, {1, 1, 1, 1}, {1, 1, 1, 1}},
};

class BlendCases : public ::testing::TestWithParam<BlendCase> {};

// Draws over columns 4..11 of a 16 x 8 screen; the rest must stay the clear colour.
TEST_P(BlendCases, MatchTheReferenceInsideAndLeaveTheRest) {
    const BlendCase& c = GetParam();
    OffscreenRenderer r(W, H);
    auto texture = Solid(3, 3, c.texel);
    r.BeginFrame(c.clear);
    // The edges lie on whole pixels, so no pixel is partly covered and inside and outside are
    // clear-cut.
    const Rect dst{4, 0, 8, float(H)};
    switch (c.shape) {
        case Shape::QUAD:
            r.DrawQuad(texture.get(), dst, {0, 0, 1, 1}, c.tint);
            break;
        case Shape::SOLID:
            r.DrawQuad(nullptr, dst, {0, 0, 1, 1}, c.tint);
            break;
        case Shape::TRIANGLES: {
            // Positions have y pointing up while v counts from the top row of the texture, so the
            // lower corners carry v = 1.
            const engine::Vertex v[4] = {{{4, 0}, {0, 1}, c.tint},
                                         {{4, float(H)}, {0, 0}, c.tint},
                                         {{12, float(H)}, {1, 0}, c.tint},
                                         {{12, 0}, {1, 1}, c.tint}};
            // The triangles share the diagonal from corner 0 to corner 2. A pixel there drawn by
            // both would be blended twice, which the cases with partial alpha would show as a
            // wrong colour.
            const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
            r.DrawTriangles(texture.get(), v, idx);
            break;
        }
    }
    r.EndFrame();
    const Color32 clear = Bytes(c.clear);
    // A quad without a texture acts like a white one, so the tint alone gives the colour.
    const Color32 texel = c.shape == Shape::SOLID ? Color32{255, 255, 255, 255} : c.texel;
    const Color32 want = Over(texel, c.tint, clear);
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const Color32 got = r.lastFrame().GetPixel(x, y);
            if (x >= 4 && x < 12) {
                EXPECT_TRUE(Near(got, want)) << "at " << x << "," << y;
            } else if (clear.a == 0) {
                // Under zero alpha the colour channels show nothing, so only alpha is compared.
                EXPECT_EQ(got.a, 0) << "at " << x << "," << y;
            } else {
                // No tolerance here: a pixel outside the shape must not be touched at all.
                EXPECT_EQ(got, clear) << "at " << x << "," << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, BlendCases, ::testing::ValuesIn(kBlendCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A 2 x 2 texture of four colours, one of them half transparent.
std::shared_ptr<Texture> Quadrants() {
    // Row 0 is the top one. The four texels all differ, so a flip or a swap of axes changes the
    // picture.
    auto t = std::make_shared<Texture>(2, 2);
    t->SetPixel(0, 0, {255, 0, 0, 255});
    t->SetPixel(1, 0, {0, 255, 0, 255});
    t->SetPixel(0, 1, {0, 0, 255, 128});
    t->SetPixel(1, 1, {255, 255, 255, 0});
    return t;
}

// Position and clip are in screen units with y up. A negative width or height in dst mirrors the
// quad, and an empty clip means no clipping.
struct ScaledCase {
    const char* name;
    Rect dst;
    Rect uv;
    std::optional<Rect> clip;
};

// A mirrored quad starts at its far edge: x 16 with width -16 covers columns 0..15 from right to
// left.
const ScaledCase kScaledCases[] = {
    {"Stretched", {0, 0, 16, 8}, {0, 0, 1, 1}, std::nullopt},
    {"MirroredAcross", {16, 0, -16, 8}, {0, 0, 1, 1}, std::nullopt},
    {"MirroredUpDown", {0, 8, 16, -8}, {0, 0, 1, 1}, std::nullopt},
    {"HalfPixelOffset", {0.5f, 0.25f, 15, 7}, {0, 0, 1, 1}, std::nullopt},
    {"PartlyOffScreen", {-6, -3, 16, 8}, {0, 0, 1, 1}, std::nullopt},
    {"PartOfTheTexture", {2, 1, 12, 6}, {0.5f, 0, 0.5f, 1}, std::nullopt},
    {"ClippedLeftPart", {0, 0, 16, 8}, {0, 0, 1, 1}, Rect{0, 0, 5, 8}},
    {"ClippedMiddle", {0, 0, 16, 8}, {0, 0, 1, 1}, Rect{3.2f, 2.6f, 9, 3}},
    {"ClippedAway", {0, 0, 16, 8}, {0, 0, 1, 1}, Rect{20, 20, 4, 4}},
};

// The texel a pixel centre samples, the plain way: nearest, in the quad's own uv.
Color32 Sampled(const Texture& t, const ScaledCase& c, int x, int y, bool* inside) {
    const float px = float(x) + 0.5f;
    // Frame rows count from the top, so row 0 of 8 has its centre at y = 7.5.
    const float py = float(H) - (float(y) + 0.5f);  // screen y up
    // Dividing by a signed size handles mirroring without a special case. For x 16 and width -16,
    // column 0 gives (0.5 - 16) / -16 = 0.97, the right end of the texture.
    const float fx = (px - c.dst.x) / c.dst.width;
    const float fy = (py - c.dst.y) / c.dst.height;
    // The near edge belongs to the quad and the far edge does not, so adjoining quads share no
    // pixel. At x 0.5 with width 15, column 0 has its centre at exactly 0 and is in; column 15
    // reaches exactly 1 and is out.
    bool in = fx >= 0 && fx < 1 && fy >= 0 && fy < 1;
    // The clip is also judged at pixel centres. From 3.2 with width 9 it ends at 12.2, so columns
    // 3 to 11 remain.
    if (c.clip) {
        in = in && px >= c.clip->x && px < c.clip->x + c.clip->width && py >= c.clip->y &&
             py < c.clip->y + c.clip->height;
    }
    *inside = in;
    // For a uv rectangle starting at 0.5 with width 0.5, u begins at 0.5, which is texel 1 of 2.
    // The left column is never reached.
    const float u = c.uv.x + fx * c.uv.width;
    const float v = c.uv.y + (1 - fy) * c.uv.height;  // v from the top row
    // Pixels outside the quad give coordinates off the texture. The clamp keeps the lookup valid,
    // and the caller ignores that texel.
    const int tx = std::clamp(int(std::floor(u * float(t.width()))), 0, t.width() - 1);
    const int ty = std::clamp(int(std::floor(v * float(t.height()))), 0, t.height() - 1);
    return t.GetPixel(tx, ty);
}

class ScaledCases : public ::testing::TestWithParam<ScaledCase> {};

// Drawn in two frames that differ only elsewhere, so the second comes from the copy at drawn size.
TEST_P(ScaledCases, SampleLikeTheReferenceAndTheSecondFrameAlike) {
    const ScaledCase& c = GetParam();
    OffscreenRenderer r(W, H);
    auto texture = Quadrants();
    const Color tint{1, 1, 1, 0.75f};
    const Color clear{0.1f, 0.2f, 0.3f, 1};
    for (int frame = 0; frame < 2; ++frame) {
        r.BeginFrame(clear);
        r.SetClipRect(c.clip);
        r.DrawQuad(texture.get(), c.dst, c.uv, tint);
        // The clip is lifted before the next quad, which would otherwise be cut away in some cases
        // and leave the two frames alike.
        r.SetClipRect(std::nullopt);
        // An alpha of 0 and then 0.001 makes the frames differ as calls, so the second is not
        // simply reused. The change is at most a quarter of one byte step, well within the
        // tolerance.
        r.DrawQuad(nullptr, {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 0, frame == 0 ? 0.0f : 0.001f});
        r.EndFrame();
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                bool inside = false;
                const Color32 texel = Sampled(*texture, c, x, y, &inside);
                const Color32 want = inside ? Over(texel, tint, Bytes(clear)) : Bytes(clear);
                EXPECT_TRUE(Near(r.lastFrame().GetPixel(x, y), want))
                    << "frame " << frame << " at " << x << "," << y;
            }
        }
    }
    // Confirms that the second frame really was drawn, so its pixels were not just left over from
    // the first.
    EXPECT_EQ(r.rasterizedFrames(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Table, ScaledCases, ::testing::ValuesIn(kScaledCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OffscreenFrames, AFrameLikeTheLastIsNotDrawnAgainButAnyChangeIs) {
    OffscreenRenderer r(W, H);
    auto texture = Solid(4, 4, {255, 0, 0, 255});
    // The lambda captures the texture pointer by reference, so later calls use whatever texture it
    // holds by then.
    auto frame = [&](Rect dst, Color clear = {0, 0, 0, 1}) {
        r.BeginFrame(clear);
        r.DrawQuad(texture.get(), dst, {0, 0, 1, 1}, {1, 1, 1, 1});
        r.EndFrame();
    };
    frame({0, 0, 4, 4});
    frame({0, 0, 4, 4});
    EXPECT_EQ(r.rasterizedFrames(), 1u);
    EXPECT_EQ(r.lastFrame().GetPixel(1, H - 2), (Color32{255, 0, 0, 255}));

    // The quad is drawn one to one with its top row at frame row 4, so texel (1, 2) lands on pixel
    // (1, 6), the one checked before and after.
    texture->SetPixel(1, 2, {0, 255, 0, 255});  // same calls, new pixels
    frame({0, 0, 4, 4});
    EXPECT_EQ(r.rasterizedFrames(), 2u);
    EXPECT_EQ(r.lastFrame().GetPixel(1, H - 2), (Color32{0, 255, 0, 255}));

    // One frame moves the quad and the next changes only the clear colour. Both must be drawn,
    // taking the count from 2 to 4.
    frame({1, 0, 4, 4});
    frame({1, 0, 4, 4}, {0, 0, 1, 1});
    EXPECT_EQ(r.rasterizedFrames(), 4u);
    EXPECT_EQ(r.lastFrame().GetPixel(0, 0), (Color32{0, 0, 255, 255}));

    // A new texture, likely where the old one was, with other pixels.
    texture.reset();
    // The old texture is released first so that its address can be reused. A renderer comparing
    // pointers alone would then take this frame for the last one.
    texture = Solid(4, 4, {255, 255, 0, 255});
    frame({1, 0, 4, 4}, {0, 0, 1, 1});
    EXPECT_EQ(r.rasterizedFrames(), 5u);
    EXPECT_EQ(r.lastFrame().GetPixel(2, H - 1), (Color32{255, 255, 0, 255}));
}

// A scene of overlapping quads, a clipped one and a triangle pair; `change` alters one thing in it.
struct Scene {
    std::shared_ptr<Texture> icon = Quadrants();
    std::shared_ptr<Texture> plain = Solid(5, 5, {30, 200, 90, 160});
    Rect moving{3, 2, 6, 4};
    Color tint{1, 1, 1, 0.8f};
    // The x of one triangle corner, and below it the x of the icon drawn under the clip. With x 24
    // and width 12 that icon spans 24 to 36, of which the clip shows 26 to 32.
    float corner = 20;
    float clipped = 24;
    bool extra = false;
    bool red = true;

    // The order matters, because these shapes overlap and many are translucent. A partial redraw
    // has to repeat each shape touching the changed area, in this order, to reach the same
    // colours.
    void Draw(OffscreenRenderer& r) const {
        r.BeginFrame({0.05f, 0.1f, 0.15f, 1});
        r.DrawQuad(plain.get(), {0, 0, 40, 20}, {0, 0, 1, 1}, {1, 1, 1, 1});
        r.DrawQuad(icon.get(), moving, {0, 0, 1, 1}, tint);
        if (extra) {
            r.DrawQuad(icon.get(), {12, 10, 4, 4}, {0, 0, 1, 1}, {1, 1, 1, 1});
        }
        if (red) {
            r.DrawQuad(nullptr, {20, 5, 8, 8}, {0, 0, 1, 1}, {1, 0, 0, 0.5f});
        }
        r.SetClipRect(Rect{26, 4, 6, 10});
        r.DrawQuad(icon.get(), {clipped, 2, 12, 12}, {0, 0, 1, 1}, {1, 1, 1, 1});
        r.SetClipRect(std::nullopt);
        // The corners have different tints, so colours are interpolated across the triangles and a
        // redraw that starts part-way must still give the same values.
        const engine::Vertex v[4] = {{{30, 12}, {0, 1}, {1, 1, 1, 1}},
                                     {{corner, 19}, {0, 0}, {1, 1, 0, 0.7f}},
                                     {{39, 19}, {1, 0}, {1, 1, 1, 1}},
                                     {{39, 12}, {1, 1}, {0, 1, 1, 1}}};
        const uint16_t idx[6] = {0, 1, 2, 0, 2, 3};
        r.DrawTriangles(icon.get(), v, idx);
        r.EndFrame();
    }
};

// A plain function pointer is enough because the lambdas in the table capture nothing.
struct SceneChange {
    const char* name;
    void (*apply)(Scene&);
};

const SceneChange kSceneChanges[] = {
    {"QuadMoved", [](Scene& s) { s.moving.x += 2.5f; }},
    {"QuadFaded", [](Scene& s) { s.tint.a = 0.3f; }},
    {"TexturePixels", [](Scene& s) { s.icon->SetPixel(1, 1, {255, 0, 255, 255}); }},
    {"UnderTheClip", [](Scene& s) { s.clipped = 25.5f; }},
    {"TriangleCorner", [](Scene& s) { s.corner = 31; }},
    {"QuadAppears", [](Scene& s) { s.extra = true; }},
    {"QuadGoes", [](Scene& s) { s.red = false; }},
};

class RedrawnWhereChanged : public ::testing::TestWithParam<SceneChange> {};

// Drawn again only where it changed, the frame equals one drawn whole.
TEST_P(RedrawnWhereChanged, EqualsTheFrameDrawnWhole) {
    OffscreenRenderer partly(40, 20);
    Scene scene;
    // This first frame is the one the second is compared with. The scene is then changed in place,
    // keeping its textures, so the change is the only difference.
    scene.Draw(partly);
    GetParam().apply(scene);
    scene.Draw(partly);
    OffscreenRenderer whole(40, 20);
    scene.Draw(whole);
    // Without this check the comparison below would also pass for a renderer that redraws
    // everything.
    ASSERT_EQ(partly.partlyRedrawnFrames(), 1u) << "the change was drawn whole";
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            // Exact equality: even one step of rounding between the two ways of drawing would
            // leave a visible seam.
            ASSERT_EQ(partly.lastFrame().GetPixel(x, y), whole.lastFrame().GetPixel(x, y)) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, RedrawnWhereChanged, ::testing::ValuesIn(kSceneChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OffscreenFrames, ATextureGoneBeforeTheFrameEndsIsStillDrawn) {
    OffscreenRenderer r(W, H);
    r.BeginFrame({0, 0, 0, 1});
    {
        auto temporary = Solid(2, 2, {0, 200, 0, 255});
        // DrawQuad gets a bare pointer, and the only owner in this test is gone before EndFrame.
        r.DrawQuad(temporary.get(), {0, 0, 2, 2}, {0, 0, 1, 1}, {1, 1, 1, 1});
    }
    r.EndFrame();
    EXPECT_EQ(r.lastFrame().GetPixel(0, H - 1), (Color32{0, 200, 0, 255}));
}

TEST(OffscreenFrames, DrawnOnDemandAScreenshotStillShowsThePresentState) {
    engine::Graphics::SetRenderer(std::make_unique<OffscreenRenderer>(W, H));
    // Graphics owns the renderer. This borrowed pointer is used only until SetRenderer(nullptr) at
    // the end of the test.
    auto* r = static_cast<OffscreenRenderer*>(engine::Graphics::renderer());
    Color32 colour{0, 0, 0, 255};
    // The pass reads `colour` by reference when it runs, so the picture shows the value at drawing
    // time, not at registration.
    const int pass = engine::Graphics::AddPass(engine::Graphics::UI_PASS, [&](engine::Renderer& to) {
        to.DrawQuad(nullptr, {0, 0, float(W), float(H)}, {0, 0, 1, 1},
                    {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1});
    });
    engine::Graphics::SetDrawOnDemand(true);
    colour = {255, 0, 0, 255};
    engine::Runtime::RunFrame();
    engine::Runtime::RunFrame();
    // In this mode running frames draws nothing. The screenshot below has to cause the one drawing
    // that is counted.
    EXPECT_EQ(r->rasterizedFrames(), 0u);

    const auto path = (std::filesystem::temp_directory_path() / "engine_render_on_demand.png").string();
    ASSERT_TRUE(engine::Graphics::SaveScreenshot(path));
    auto shot = engine::ImageCodec::DecodeFile(path);
    std::filesystem::remove(path);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->GetPixel(3, 3), colour);
    EXPECT_EQ(r->rasterizedFrames(), 1u);

    engine::Graphics::SetDrawOnDemand(false);
    // The pass refers to a local variable, so it must be removed before the test returns.
    engine::Graphics::RemovePass(pass);
    engine::Runtime::Shutdown();
    engine::Graphics::SetRenderer(nullptr);
}

}  // namespace
