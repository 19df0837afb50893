/*
 * Checks MainCameraScript, which pans and zooms an orthographic map camera by touch and keeps its
 * view inside a background. Tests inject touches or call the script directly, run frames, then
 * read back position, size and limits. The limits follow from the size: zooming out shrinks the
 * range the centre may move in, so a zoom can also shift the camera. One script at a time is the
 * static Instance, and a press on the map that no UI covers is also broadcast as a background
 * click.
 */
#include "core/bus/Messenger.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/world2d/BoxCollider2D.hpp"
#include "engine/world2d/Camera.hpp"
#include "framework/camera/MainCameraScript.hpp"
#include "framework/popups/PopupEvent.hpp"
#include "tests/engine/ui/UiFixture.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// A 1920 x 1080 screen, a map background of 4000 x 2000 world units behind a full-screen UI element that
// carries the camera script, and a HUD canvas 1920 wide.
class MainCameraFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // Screen and renderer must have their size before the camera is made, because the script
        // derives its ratio, sizes and limits from them.
        engine::Screen::SetSize(1920, 1080);
        engine::Graphics::SetRenderer(std::make_unique<engine::NullRenderer>(1920, 1080));
        listenerOwner = engine::SceneObject::Create("Listener");
        // The listener counts broadcasts, so tests can tell a press that reached the map from one
        // the UI took.
        Messenger<>::AddListener(
            POPUP_EVENT::ON_BACKGROUND_CLICKED, [this] { ++backgroundClicks; }, listenerOwner);
        camera = MakeCamera("Map");
        Frame();
    }
    void TearDown() override {
        UiFixture::TearDown();
        // Instance is static; a camera that failed to clear it on destruction would leave a
        // dangling pointer for the next test.
        EXPECT_EQ(MainCameraScript::Instance, nullptr);
    }

    MainCameraScript* MakeCamera(const char* name) {
        // The script needs its camera, background and scaler when it wakes up. The batch holds
        // activation back until the three fields are set below.
        engine::Runtime::BeginActivationBatch();
        auto* cameraObject = engine::SceneObject::Create(std::string(name) + "Camera");
        auto* cam = cameraObject->AddComponent<engine::Camera>();
        auto* background =
            engine::ui::RectTransform::Of(engine::SceneObject::Create(std::string(name) + "Bg"));
        background->SetSizeDelta({4000, 2000});
        auto* hud = engine::ui::RectTransform::Of(engine::SceneObject::Create(std::string(name) + "Hud"));
        hud->SetSizeDelta({1920, 1080});
        auto* scaler = hud->gameObject()->AddComponent<engine::ui::CanvasScaler>();
        // The image covers the whole screen, so it is the UI target for a press anywhere that
        // nothing lies on top of.
        auto* script =
            ImageAt(canvasObject, name, {0, 0, 1920, 1080})->gameObject()->AddComponent<MainCameraScript>();
        script->mainCamera = cam;
        script->backgroundImageRT = background;
        script->UICanvasScaler = scaler;
        engine::Runtime::EndActivationBatch();
        return script;
    }

    void Touch(int finger, TouchPhase phase, Vec2 p) { engine::Input::InjectTouch(finger, phase, p); }

    MainCameraScript* camera = nullptr;
    engine::SceneObject* listenerOwner = nullptr;
    int backgroundClicks = 0;
};

TEST_F(MainCameraFixture, SizesAndLimitsComeFromTheBackgroundAndCanvas) {
    EXPECT_EQ(MainCameraScript::Instance, camera);
    EXPECT_NEAR(camera->screenRatio, 1920.0f / 1080.0f, 1e-5);
    // Sizes are half the visible height, so 540 shows 1080 units. The default of 399.6 is 0.74 of
    // that and the minimum of 216 is 0.4 of it.
    EXPECT_NEAR(camera->maxSize, 540.0f, 1e-3);
    EXPECT_NEAR(camera->defaultSize, 399.6f, 1e-3);
    EXPECT_NEAR(camera->minSize, 216.0f, 1e-3);
    EXPECT_NEAR(camera->GetCameraSize(), 399.6f, 1e-3);
    // A limit is half the background minus half the view: 1000 - 399.6 = 600.4 vertically, and
    // 2000 - 399.6 * 1920 / 1080 = 1289.6 horizontally.
    EXPECT_NEAR(camera->yLimit, 600.4f, 1e-3);
    EXPECT_NEAR(camera->xLimit, 1289.6f, 1e-2);
    // World units per screen pixel at the current size: 799.2 visible units over 1080 pixels, or
    // 0.74.
    EXPECT_NEAR(camera->dragScaleDelta, 2 * 399.6f / 1080.0f, 1e-5);
}

TEST_F(MainCameraFixture, OneFingerPansTheMapUnderTheFinger) {
    // Taken before the press, because the same screen point maps to another world point once the
    // camera has moved.
    const Vec3 grabbed = camera->TransformToWorld({960, 540, 0});
    Touch(0, TouchPhase::BEGAN, {960, 540});
    Frame();
    Touch(0, TouchPhase::MOVED, {860, 500});
    Frame();
    Touch(0, TouchPhase::MOVED, {760, 460});
    Frame();
    // The world point first touched stays under the finger.
    EXPECT_VEC2_NEAR(camera->TransformToWorld({760, 460, 0}).xy(), grabbed.xy());
    const Vec2 moved = camera->GetCameraPosition();
    // The camera moves against the finger: 200 pixels left and 80 down become 200 * 0.74 = 148
    // units right and 59.2 up.
    EXPECT_NEAR(moved.x, 200 * camera->dragScaleDelta, 1e-3);
    EXPECT_NEAR(moved.y, 80 * camera->dragScaleDelta, 1e-3);

    Touch(0, TouchPhase::ENDED, {760, 460});
    Frame();
    Frame();
    EXPECT_FALSE(camera->processLateUpdate);
    EXPECT_VEC2_NEAR(camera->GetCameraPosition(), moved);
    EXPECT_EQ(backgroundClicks, 1);  // only the press, nothing when the drag ends
}

TEST_F(MainCameraFixture, PanStopsAtTheLimits) {
    Touch(0, TouchPhase::BEGAN, {1900, 100});
    Frame();
    Touch(0, TouchPhase::MOVED, {1000, 1000});
    Frame();
    // In total the finger goes 1800 pixels left and 970 up, which asks for 1332 right and 717.8
    // down. Both exceed the limits of 1289.6 and 600.4, so both axes are clamped, with opposite
    // signs.
    Touch(0, TouchPhase::MOVED, {100, 1070});
    Frame();
    EXPECT_VEC2_NEAR(camera->GetCameraPosition(), (Vec2{camera->xLimit, -camera->yLimit}));
}

struct PinchCase {
    const char* name;
    float startDistance;
    float endDistance;
    float expectedSize;
};
// Lets GoogleTest print a case by its name instead of dumping the bytes of the struct.
void PrintTo(const PinchCase& c, std::ostream* os) {
    *os << c.name;
}

class MainCameraPinch : public MainCameraFixture, public ::testing::WithParamInterface<PinchCase> {};

TEST_P(MainCameraPinch, TwoFingersZoomWithinTheSizes) {
    const PinchCase& c = GetParam();
    camera->SetCameraPosition(10000, 10000, false);  // at the corner of the default size's limits
    // The fingers stay symmetric around x = 960, so their distance changes while their midpoint
    // does not.
    Touch(0, TouchPhase::BEGAN, {960 - c.startDistance / 2, 540});
    Touch(1, TouchPhase::BEGAN, {960 + c.startDistance / 2, 540});
    Frame();
    Touch(0, TouchPhase::MOVED, {960 - c.endDistance / 2, 540});
    Touch(1, TouchPhase::MOVED, {960 + c.endDistance / 2, 540});
    Frame();
    EXPECT_NEAR(camera->GetCameraSize(), c.expectedSize, 1e-3);
    EXPECT_TRUE(camera->resize);
    // The view never leaves the background: the centre sits inside the limits of the new size.
    const Vec2 p = camera->GetCameraPosition();
    EXPECT_LE(std::fabs(p.x), camera->xLimit + 1e-3f);
    EXPECT_LE(std::fabs(p.y), camera->yLimit + 1e-3f);
}

// The size changes by half the change in finger distance: 200 to 400 takes 100 off. "PastMax"
// would reach 399.6 + 340 = 739.6 and stops at 540; "PastMin" would fall to -0.4 and stops at 216.
INSTANTIATE_TEST_SUITE_P(Sizes, MainCameraPinch,
                         ::testing::Values(PinchCase{"Apart", 200, 400, 399.6f - 100},
                                           PinchCase{"Together", 200, 100, 399.6f + 50},
                                           PinchCase{"PastMax", 800, 120, 540},
                                           PinchCase{"PastMin", 200, 1000, 216}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainCameraFixture, ZoomingOutPullsTheCameraInsideTheSmallerLimits) {
    // Starts in the corner at about (1289.6, 600.4), a position that lies outside the limits once
    // the view has grown to the maximum size.
    camera->SetCameraPosition(10000, 10000, false);
    Touch(0, TouchPhase::BEGAN, {560, 540});
    Touch(1, TouchPhase::BEGAN, {1360, 540});
    Frame();
    Touch(0, TouchPhase::MOVED, {900, 540});
    Touch(1, TouchPhase::MOVED, {1020, 540});
    Frame();
    // At 540: yLimit |540 - 1000|, xLimit |1920 * 540 / 1080 - 2000|.
    EXPECT_VEC2_NEAR(camera->GetCameraPosition(), (Vec2{1040, 460}));
}

TEST_F(MainCameraFixture, SetCameraPositionClampsButSavesTheRequest) {
    // The last argument asks for the position to be saved. What is saved is the raw request, so it
    // can be clamped again later against whatever limits then apply.
    camera->SetCameraPosition(10000, 0, true);
    EXPECT_VEC2_NEAR(camera->GetCameraPosition(), (Vec2{camera->xLimit, 0}));
    EXPECT_VEC2_NEAR(camera->savedPosition, (Vec2{10000, 0}));
    // Moves away without saving, so the return below can come only from the stored request.
    camera->SetCameraPosition(0, 0, false);
    camera->MoveToSavedPosition();
    EXPECT_VEC2_NEAR(camera->GetCameraPosition(), (Vec2{camera->xLimit, 0}));

    // The second value becomes the current size, and the limits follow at once: 1000 - 500 = 500.
    camera->SetCameraSizes(265, 500, 800, true);
    EXPECT_NEAR(camera->GetCameraSize(), 500, 1e-3);
    EXPECT_NEAR(camera->yLimit, 500, 1e-3);
    camera->SetMaxSize(10000);
    // At half height 4000 / (2 * 1.7778) = 1125 the view is exactly as wide as the background, so
    // a larger request is cut to that.
    EXPECT_NEAR(camera->maxSize, 4000 / (2 * camera->screenRatio), 1e-2);  // capped by the background
}

TEST_F(MainCameraFixture, ConversionsRoundTripAndKeepDepth) {
    // An off-centre camera makes the test notice a conversion that forgets the camera position.
    camera->SetCameraPosition(300, -200, false);
    const Vec3 world{500, 100, 7};
    const Vec3 screen = camera->WorldToScreen(world);
    // Depth is passed through unchanged in both directions, which is what lets a sprite keep its z
    // after a round trip.
    EXPECT_FLOAT_EQ(screen.z, 7);
    const Vec3 back = camera->TransformToWorld(screen);
    EXPECT_VEC2_NEAR(back.xy(), world.xy());
    EXPECT_FLOAT_EQ(back.z, 7);

    const Vec3 viewport = camera->WorldToViewport(world);
    EXPECT_VEC2_NEAR(viewport.xy(), (Vec2{screen.x / 1920, screen.y / 1080}));
    // The camera's own position must land in the middle of the viewport, whatever its depth.
    EXPECT_VEC2_NEAR(camera->WorldToViewport({300, -200, 3}).xy(), (Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(viewport.z, 7);
}

TEST_F(MainCameraFixture, BackgroundTapOnlyWhenNotCoveredByUi) {
    Click({400, 400});
    EXPECT_EQ(backgroundClicks, 1);
    EXPECT_VEC2_NEAR(camera->GetCameraPosition(), (Vec2{0, 0}));
    EXPECT_NEAR(camera->GetCameraSize(), 399.6f, 1e-3);
    EXPECT_FALSE(camera->processLateUpdate);

    // Added after the full-screen image, so it lies on top of it. The click at (1600, 950) hits
    // its middle and never reaches the camera script.
    ImageAt(canvasObject, "HudButton", {1500, 900, 200, 100});
    Frame();
    Click({1600, 950});
    EXPECT_EQ(backgroundClicks, 1);
    // A press on the UI does not pan the map either.
    Touch(0, TouchPhase::BEGAN, {1600, 950});
    Frame();
    Touch(0, TouchPhase::MOVED, {1400, 700});
    Frame();
    EXPECT_VEC2_NEAR(camera->GetCameraPosition(), (Vec2{0, 0}));
}

TEST_F(MainCameraFixture, NextCameraTakesOverOnceTheOldOneIsGone) {
    auto* next = MakeCamera("Next");
    Frame();
    // A second script does not displace a living one; it has to wait until the first has been
    // destroyed.
    EXPECT_EQ(MainCameraScript::Instance, camera);
    engine::Object::Destroy(camera->gameObject());
    Frame();
    Frame();
    EXPECT_EQ(MainCameraScript::Instance, next);
    // The new holder must have its own sizes worked out as well, not just the Instance pointer.
    EXPECT_NEAR(next->maxSize, 540.0f, 1e-3);
}

TEST_F(MainCameraFixture, FollowRequestOnlyLogs) {
    engine::LogCapture log;
    auto* target = engine::ui::RectTransform::Of(engine::SceneObject::Create("Menu"));
    // The event is matched by this string and by the argument type, so both must agree with the
    // listener's.
    Messenger<engine::ui::RectTransform*>::Broadcast("Base.BaseScript+BASE_EVENTS_FOLLOW_TR", target);
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::INFO, "Follow disabled"));
    EXPECT_VEC2_NEAR(camera->GetCameraPosition(), (Vec2{0, 0}));
}

}  // namespace

namespace {

TEST_F(MainCameraFixture, APressOnTheBackgroundsColliderActsLikeAPointerDown) {
    // the background as a world object: no UI target, a collider under every point of the view
    camera->gameObject()->GetComponent<engine::ui::Image>()->SetRaycastTarget(false);
    camera->gameObject()->AddComponent<engine::BoxCollider2D>()->SetSize({100000, 100000});
    Frame();
    Touch(0, TouchPhase::BEGAN, {960, 540});
    Frame();
    EXPECT_EQ(backgroundClicks, 1);
    Touch(0, TouchPhase::MOVED, {860, 540});
    Frame();
    // The drag works as it does through the UI: 100 pixels left move the camera 74 units right.
    EXPECT_NEAR(camera->GetCameraPosition().x, 100 * camera->dragScaleDelta, 1e-3);
    Touch(0, TouchPhase::ENDED, {860, 540});
    Frame();
    EXPECT_EQ(backgroundClicks, 1);
}

}  // namespace
