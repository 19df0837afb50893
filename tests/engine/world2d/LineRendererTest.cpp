// Line renderer: its geometry (stretched and tiled, widths along the line), drawing while enabled, and
// points from bundles that must be capped or refused.
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/LineRenderer.hpp"
#include "engine/world2d/SortingLayers.hpp"
#include "engine/world2d/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using engine::LineRenderer;
using engine::Vec3;

namespace {

// Gives each test one line object with no points yet, a camera, and a capture of all that is
// logged. Tests set the line up and then look either at the mesh it builds or at the commands the
// null renderer recorded.
class LineRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::SetClock(clock);
        engine::Screen::SetSize(1280, 720);
        auto r = std::make_unique<engine::NullRenderer>(1280, 720);
        // Taken before the move hands ownership to Graphics. It stays valid until TearDown
        // replaces the renderer.
        renderer = r.get();
        engine::Graphics::SetRenderer(std::move(r));
        engine::SortingLayers::SetLayers({"Default", "Lines"});
        engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>()->SetOrthographicSize(3.6f);
        line = engine::SceneObject::Create("Line")->AddComponent<LineRenderer>();
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        engine::Graphics::SetRenderer(nullptr);
        engine::Time::SetClock(nullptr);
        engine::SortingLayers::SetLayers({"Default"});
    }
    // Builds the mesh without drawing it. A quad is two triangles, so six indices, and the index
    // count divided by 6 gives the number of quads.
    int Quads() const {
        std::vector<engine::Vertex> v;
        std::vector<uint16_t> i;
        line->BuildMesh(v, i);
        return int(i.size() / 6);
    }
    std::shared_ptr<engine::ManualClock> clock = std::make_shared<engine::ManualClock>();
    engine::NullRenderer* renderer = nullptr;
    LineRenderer* line = nullptr;
    // Starts capturing when the fixture is constructed, so it also holds anything logged during
    // SetUp.
    engine::LogCapture log;
};

// Stretching gives one quad per segment, so three points make 2. Tiling cuts each segment into
// pieces as long as the line is wide.
TEST_F(LineRendererTest, GeometryStretchedOrTiled) {
    const Vec3 points[] = {{0, 0, 0}, {10, 0, 0}, {10, 4, 0}};
    line->SetPositions(points);
    line->SetStartWidth(2.0f);
    line->SetEndWidth(2.0f);
    struct Case {
        LineRenderer::TextureMode mode;
        int quads;
    };
    for (const auto& c :
         {Case{LineRenderer::TextureMode::STRETCH, 2}, Case{LineRenderer::TextureMode::TILE, 7}}) {
        line->SetTextureMode(c.mode);
        EXPECT_EQ(Quads(), c.quads) << "tiles are square: 5 along 10 units, 2 along 4 at width 2";
    }
    // width runs from start to end along the whole length, times the multiplier
    line->SetTextureMode(LineRenderer::TextureMode::STRETCH);
    line->SetStartWidth(1.0f);
    line->SetEndWidth(3.0f);
    line->SetWidthMultiplier(2.0f);
    std::vector<engine::Vertex> v;
    std::vector<uint16_t> i;
    line->BuildMesh(v, i);
    // Two quads of four vertices each: the segments share none at the corner. In each quad,
    // vertices 0 and 3 form the near edge and 1 and 2 the far edge, which the indices below rely
    // on.
    ASSERT_EQ(v.size(), 8u);
    EXPECT_NEAR((v[0].position - v[3].position).Length(), 2.0f, 1e-4f) << "start: 1 x 2";
    EXPECT_NEAR((v[5].position - v[6].position).Length(), 6.0f, 1e-4f) << "end: 3 x 2";
    EXPECT_NEAR(v[1].uv.x, 10.0f / 14.0f, 1e-4f) << "a stretched texture spans the whole line";
}

TEST_F(LineRendererTest, DrawnWhileEnabledInItsLayer) {
    const Vec3 points[] = {{-1, 0, 0}, {1, 0, 0}};
    line->SetPositions(points);
    line->SetSortingLayerName("Lines");
    // The sprite is created after the line and still draws before it, so the layer decides and not
    // the order of creation.
    auto* sprite = engine::SceneObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    sprite->SetSprite(engine::Sprite::FromTexture(std::make_shared<engine::Texture>(4, 4)));
    engine::Runtime::RunFrame();
    // the camera's background, the sprite, then the line: its layer draws after Default
    ASSERT_EQ(renderer->commands().size(), 3u);
    // Two points make one segment, hence one quad of two triangles.
    EXPECT_EQ(renderer->commands().back().triangles, 2);
    EXPECT_EQ(renderer->commands()[1].texture, sprite->sprite()->texture.get());
    line->SetEnabled(false);
    engine::Runtime::RunFrame();
    EXPECT_EQ(renderer->commands().size(), 2u) << "a disabled line is not drawn";
}

// Excess points are cut off at the maximum and the rest are kept, while a coordinate or width that
// makes no sense is dropped and the former value stays.
TEST_F(LineRendererTest, BadPointsAndWidthsAreRefused) {
    std::vector<Vec3> many(LineRenderer::MAX_POINTS + 50, Vec3{1, 1, 0});
    line->SetPositions(many);
    EXPECT_EQ(line->positionCount(), LineRenderer::MAX_POINTS);
    EXPECT_TRUE(log.Contains("points asked"));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    line->SetPositionCount(2);
    line->SetPosition(0, {0, 0, 0});
    line->SetPosition(1, {nan, 0, 0});
    EXPECT_TRUE(std::isfinite(line->GetPosition(1).x));
    line->SetStartWidth(-3.0f);
    line->SetEndWidth(nan);
    // The widths were not set before, so 1 is the default that survives both the negative value
    // and the NaN.
    EXPECT_EQ(line->startWidth(), 1.0f);
    EXPECT_EQ(line->endWidth(), 1.0f);
    // a very long thin tiled line stays within its tile cap
    const Vec3 far[] = {{0, 0, 0}, {1.0e6f, 0, 0}};
    // One million units at width 0.001 would ask for a billion square tiles. With a single
    // segment, the quad count equals the cap per segment.
    line->SetPositions(far);
    line->SetStartWidth(0.001f);
    line->SetEndWidth(0.001f);
    line->SetTextureMode(LineRenderer::TextureMode::TILE);
    EXPECT_EQ(Quads(), LineRenderer::MAX_TILES_PER_SEGMENT);
}

}  // namespace
