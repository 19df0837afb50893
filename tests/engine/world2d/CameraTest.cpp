/*
 * Checks the 2D camera's point conversions and choice of main camera, the order and size in which
 * sprites are drawn, sorting layers, and a canvas placed in the world. Drawing tests build a small
 * scene, run one frame and read the null renderer's commands, where the camera's clear comes first
 * and rectangles are in pixels. The other tests call the engine directly without a frame. Clock,
 * renderer and layers are global, so the fixture installs them before a test and resets them after
 * it.
 */
#include "engine/log/Log.hpp"
#include "engine/render/Graphics.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/Screen.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/world2d/Camera.hpp"
#include "engine/world2d/SortingLayers.hpp"
#include "engine/world2d/SpriteRenderer.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Camera;
using engine::Vec3;

namespace {

// No camera or canvas is made in advance. Tests create their own, which lets the main camera test
// start with none.
class World2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        engine::Screen::SetSize(1920, 1080);
        auto r = std::make_unique<engine::NullRenderer>(1920, 1080);
        renderer = r.get();
        engine::Graphics::SetRenderer(std::move(r));
        engine::SortingLayers::SetLayers({"Default"});
    }
    void TearDown() override {
        // Shutdown comes before the renderer and the clock are taken away, so both are still there
        // while it runs.
        engine::Runtime::Shutdown();
        engine::Graphics::SetRenderer(nullptr);
        engine::Time::SetClock(nullptr);
        // Some tests install their own layers, and the list would otherwise carry over to the next
        // test.
        engine::SortingLayers::SetLayers({"Default"});
    }
    // The size is half the visible height in world units: 540 shows 1080 units from bottom to top,
    // and the width follows from the screen's aspect.
    Camera* MakeCamera(Vec3 position, float size) {
        auto* o = engine::SceneObject::Create("Camera");
        o->transform().localPosition = position;
        auto* c = o->AddComponent<Camera>();
        c->SetOrthographicSize(size);
        return c;
    }
    std::shared_ptr<engine::ManualClock> clock;
    engine::NullRenderer* renderer = nullptr;
};

// Screen x and y are pixels from the bottom-left corner, and z is the distance in front of the
// camera: a point at 5 seen from -10 gives 15. With a size of 270 a unit is two pixels, so (100,
// -40) lands at 960 + 200 = 1160 and 540 - 80 = 460. With a size of 600 half the width is 600 * 16
// / 9 = 1066.67, which puts that corner at 0.
struct PointCase {
    const char* name;
    Vec3 camera;
    float size;
    Vec3 world;
    Vec3 screen;
};

// 1920 x 1080: an orthographic size of 540 is one world unit per pixel.
const PointCase kPoints[] = {
    {"CentreOfView", {0, 0, -10}, 540, {0, 0, 0}, {960, 540, 10}},
    {"OneToOne", {0, 0, -10}, 540, {100, -40, 0}, {1060, 500, 10}},
    {"ZoomedIn", {0, 0, -10}, 270, {100, -40, 0}, {1160, 460, 10}},
    {"MovedCamera", {500, 200, -10}, 540, {500, 200, 5}, {960, 540, 15}},
    {"BottomLeftCorner", {0, 0, -10}, 600, {-1066.6667f, -600, 0}, {0, 0, 10}},
};

class CameraPoints : public World2DTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(CameraPoints, WorldToScreenAndBack) {
    const auto& c = GetParam();
    Camera* camera = MakeCamera(c.camera, c.size);
    const Vec3 s = camera->WorldToScreenPoint(c.world);
    // Coordinates near a thousand carry some float rounding, hence a looser tolerance than for the
    // small depths.
    EXPECT_NEAR(s.x, c.screen.x, 1e-2);
    EXPECT_NEAR(s.y, c.screen.y, 1e-2);
    EXPECT_NEAR(s.z, c.screen.z, 1e-4);
    // The point goes back with its depth in z, which is what lets the world z be recovered.
    const Vec3 w = camera->ScreenToWorldPoint(s);
    EXPECT_NEAR(w.x, c.world.x, 1e-2);
    EXPECT_NEAR(w.y, c.world.y, 1e-2);
    EXPECT_NEAR(w.z, c.world.z, 1e-4);
    // Viewport coordinates are fractions of the screen, 0 to 1 across the view, so they equal the
    // pixel position divided by the screen size.
    const Vec3 v = camera->WorldToViewportPoint(c.world);
    EXPECT_NEAR(v.x, c.screen.x / 1920, 1e-4);
    EXPECT_NEAR(v.y, c.screen.y / 1080, 1e-4);
    const Vec3 back = camera->ViewportToWorldPoint(v);
    EXPECT_NEAR(back.x, c.world.x, 1e-2);
    EXPECT_NEAR(back.y, c.world.y, 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Table, CameraPoints, ::testing::ValuesIn(kPoints),
                         [](const auto& info) { return std::string(info.param.name); });

// Cameras count as main unless told otherwise, and the earlier one wins. Disabling the first hands
// the role to the second, and clearing the second's flag leaves none.
TEST_F(World2DTest, MainCameraIsTheFirstEnabledMainOne) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera({}, 5);
    Camera* second = MakeCamera({}, 5);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    second->SetMainCamera(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(second->aspect(), 1920.0f / 1080.0f);
}

TEST_F(World2DTest, SpritesDrawByLayerThenOrderThenDepthAndBeforeTheCanvas) {
    // The position in this list is the drawing order. The background has order 5 and the unit -4,
    // so the result would be reversed if the order counted before the layer.
    engine::SortingLayers::SetLayers({"Background", "Default", "Units"});
    MakeCamera({0, 0, -10}, 540);
    struct Spec {
        const char* name;
        const char* layer;
        int order;
        float z;
    };
    // Listed in the order they must be drawn; created in another order.
    const Spec specs[] = {{"bg", "Background", 5, 0},
                          {"farUnit", "Default", 0, 3},
                          {"nearUnit", "Default", 0, 1},
                          {"topOfDefault", "Default", 2, 0},
                          {"unit", "Units", -4, 0}};
    std::vector<std::shared_ptr<engine::Texture>> textures;
    // Creation is shuffled, starting with the sprite that must be drawn last, so creation order
    // cannot give the expected result by chance.
    for (const int i : {4, 2, 0, 3, 1}) {
        auto* o = engine::SceneObject::Create(specs[i].name);
        o->transform().localPosition = {float(i) * 20, 0, specs[i].z};
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        // The texture carries the object's name, which is how a draw command is traced back to its
        // sprite.
        auto t = std::make_shared<engine::Texture>(10, 10, specs[i].name);
        textures.push_back(t);
        r->SetSprite(engine::Sprite::FromTexture(t));
        r->SetSortingLayerName(specs[i].layer);
        r->SetSortingOrder(specs[i].order);
    }
    auto* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    auto* img = engine::ui::RectTransform::Of(engine::SceneObject::Create("Hud", canvas));
    img->gameObject()->AddComponent<engine::ui::Image>();
    engine::Runtime::RunFrame();
    std::vector<std::string> drawn;
    for (const auto& c : renderer->commands()) {
        // Commands without a texture are listed as "solid"; here these are the camera's clear and
        // the canvas image.
        drawn.push_back(c.texture ? c.texture->name() : "solid");
    }
    // The camera clears first; the canvas image (no sprite) draws last.
    EXPECT_EQ(drawn, (std::vector<std::string>{"solid", "bg", "farUnit", "nearUnit", "topOfDefault", "unit",
                                               "solid"}));
}

TEST_F(World2DTest, SpriteSizeFollowsPixelsPerUnitPivotAndFlip) {
    MakeCamera({0, 0, -10}, 540);
    auto texture = std::make_shared<engine::Texture>(200, 100, "tex");
    // At 50 pixels per unit the 200 x 100 texture is 4 x 2 world units, and this camera shows one
    // unit per pixel. The pivot is the bottom-left corner, so the rectangle starts at 960 + 10 =
    // 970 and 540 + 20 = 560.
    auto sprite = engine::Sprite::Create(texture, {0, 0, 200, 100}, {0, 0}, 50.0f);
    auto* o = engine::SceneObject::Create("Sprite");
    o->transform().localPosition = {10, 20, 0};
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    // Flipping must not move the rectangle: x stays at 970 although the pivot is on the left edge.
    r->SetFlipX(true);
    engine::Runtime::RunFrame();
    // Must stop the test on a mismatch, since the next line reads the second command; the first is
    // the camera's clear.
    ASSERT_EQ(renderer->commands().size(), 2u);
    const auto& cmd = renderer->commands()[1];
    EXPECT_FLOAT_EQ(cmd.dst.x, 970);
    EXPECT_FLOAT_EQ(cmd.dst.y, 560);
    EXPECT_FLOAT_EQ(cmd.dst.width, 4);
    EXPECT_FLOAT_EQ(cmd.dst.height, 2);
    // Bounds are in world units, so they start at (10, 20) and not at the pixel position.
    const engine::Rect bounds = r->bounds();
    EXPECT_EQ(bounds, (engine::Rect{10, 20, 4, 2}));
}

TEST_F(World2DTest, UnknownSortingLayerDrawsAsDefaultWithOneWarning) {
    engine::LogCapture log;
    // Default is placed second on purpose: an unknown name must give its index, 1, and not simply
    // the first layer.
    engine::SortingLayers::SetLayers({"Background", "Default"});
    EXPECT_EQ(engine::SortingLayers::IndexOf("Nope"), 1);
    // The repeated lookup gives the same answer without a second warning.
    EXPECT_EQ(engine::SortingLayers::IndexOf("Nope"), 1);
    EXPECT_EQ(engine::SortingLayers::IndexOf("Background"), 0);
    EXPECT_EQ(log.Count("Unknown sorting layer 'Nope'"), 1u);
}

TEST_F(World2DTest, AWorldSpaceCanvasDrawsWithTheWorldAndTakesTapsThroughTheCamera) {
    MakeCamera({100, 0, -10}, 540);  // one unit per pixel, centred on x = 100
    auto* canvasObject = engine::SceneObject::Create("WorldCanvas");
    auto* canvas = canvasObject->AddComponent<engine::ui::Canvas>();
    canvas->SetRenderMode(engine::ui::Canvas::RenderMode::WORLD_SPACE);
    auto* root = engine::ui::RectTransform::Of(canvasObject);
    root->SetSizeDelta({200, 100});
    // The canvas spans world x from 200 to 400, and the camera at 100 sees that as pixels 1060 to
    // 1260.
    root->SetAnchoredPosition({300, 50});  // the canvas centre in world units
    auto* rt = engine::ui::RectTransform::Of(engine::SceneObject::Create("Marker", canvasObject));
    // The marker sits in the middle of the canvas, so half of its 20 units lies on each side of
    // (300, 50). That is the 10 subtracted in the expected corner.
    rt->SetSizeDelta({20, 20});
    rt->gameObject()->AddComponent<engine::ui::Image>();
    engine::Runtime::RunFrame();
    // World (300, 50) is 200 pixels right of the screen centre.
    ASSERT_EQ(renderer->commands().size(), 2u);
    EXPECT_FLOAT_EQ(renderer->commands()[1].dst.x, 960 + 200 - 10);
    EXPECT_FLOAT_EQ(renderer->commands()[1].dst.y, 540 + 50 - 10);
    EXPECT_EQ(engine::ui::CanvasSystem::Raycast({1160, 590}).object, rt->gameObject());
    // This point is on the canvas but left of the marker, which covers pixels 1150 to 1170. The
    // canvas has no image of its own, so nothing is hit.
    EXPECT_EQ(engine::ui::CanvasSystem::Raycast({1100, 590}).object, nullptr);
}

}  // namespace
