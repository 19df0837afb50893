// Clickable map sprites: a press tints, a release on the sprite clicks, a finger moving more than five
// pixels cancels; popups, the tutorial host and another selected control block presses. And the
// tester's camera size panel, which must never leave the camera with a minimum above its maximum.
#include "engine/input/Input.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/world2d/PolygonCollider2D.hpp"
#include "engine/world2d/SpriteRenderer.hpp"
#include "framework/camera/ProvinceInfoText.hpp"
#include "framework/camera/WorldClickable.hpp"
#include "framework/popups/PopupParent.hpp"
#include "framework/popups/PopupView.hpp"

#include <gtest/gtest.h>

namespace {

const engine::Color RED{1, 0, 0, 1};

class WorldClickableTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        auto* object = engine::SceneObject::Create("Province");
        // The tint must be set before SetOnClick is called, because that call takes the current
        // colour as the one to restore after a press.
        object->AddComponent<engine::SpriteRenderer>()->SetColor(RED);
        object->AddComponent<engine::PolygonCollider2D>();
        clickable = object->AddComponent<WorldClickable>();
        clickable->SetOnClick([this] { ++clicks; });
        Frame();
    }
    void TearDown() override {
        // The hook is static, so a test that stopped halfway would otherwise leave presses blocked
        // for the tests after it.
        WorldClickable::isTutorialHostBusy = nullptr;
        engine::Runtime::Shutdown();
        // The clock is handed back after Shutdown, so the objects are torn down while the manual
        // clock is still in place.
        engine::Time::SetClock(nullptr);
    }
    void Frame() {
        clock->Advance(1.0 / 60);
        engine::Runtime::RunFrame();
    }
    // Stands in for the engine's mouse callback. The touch is injected and a frame run first, so
    // that the finger position is known when OnMouseDown is called.
    void Press(engine::Vec2 at = {100, 100}) {
        engine::Input::InjectTouch(0, engine::TouchPhase::BEGAN, at);
        Frame();
        clickable->OnMouseDown();
    }
    void MoveTo(engine::Vec2 at) {
        engine::Input::InjectTouch(0, engine::TouchPhase::MOVED, at);
        Frame();
        Frame();
    }
    // Calls the handlers directly, the click handler before the plain release. The touch ends far
    // from the press point, but the handlers run before the next frame, so this jump does not turn
    // a click into a pan.
    void Release() {
        engine::Input::InjectTouch(0, engine::TouchPhase::ENDED, {0, 0});
        clickable->OnMouseUpAsButton();
        clickable->OnMouseUp();
        Frame();
    }
    engine::Color color() const { return clickable->GetClickableColor(); }

    std::shared_ptr<engine::ManualClock> clock;
    WorldClickable* clickable = nullptr;
    int clicks = 0;
};

TEST_F(WorldClickableTest, SetOnClickKeepsTheCurrentTintAsDefaultAndPressesGrey) {
    EXPECT_EQ(clickable->defaultColor, RED);
    EXPECT_EQ(clickable->pressedColor, WorldClickable::DEFAULT_PRESSED);
    EXPECT_TRUE(clickable->col->isTrigger());
}

TEST_F(WorldClickableTest, AWobbleClicksAndAPanCancels) {
    struct Case {
        float move;
        int clicks;
    };
    // Four and six pixels lie on either side of the five-pixel threshold. The second case reuses
    // the same object, which also shows that a finished click leaves no state behind.
    for (const Case& c : {Case{4, 1}, Case{6, 0}}) {
        clicks = 0;
        Press();
        EXPECT_EQ(color(), WorldClickable::DEFAULT_PRESSED);
        MoveTo({100 + c.move, 100});
        // A pan clears mouseDown while the finger is still down, so the release that follows finds
        // no press to complete.
        EXPECT_EQ(clickable->mouseDown, c.clicks == 1) << c.move;
        if (c.clicks == 0) {
            EXPECT_EQ(color(), RED) << "a pan restores the colour at once";
        }
        Release();
        EXPECT_EQ(clicks, c.clicks) << c.move;
        EXPECT_EQ(color(), RED);
    }
}

// One blocker at a time is set and then undone, and clicks is not reset in between. The final
// count of 1 therefore shows both that no blocked press counted and that no blocker stayed active.
TEST_F(WorldClickableTest, PopupsTutorialsSelectionAndBlockingRefusePresses) {
    auto* host = engine::SceneObject::Create("Popups")->AddComponent<PopupParent>();
    // Runs a frame so that the popup host is active before the press looks for it.
    Frame();
    host->View = std::make_shared<PopupView>();
    Press();
    Release();
    EXPECT_EQ(clicks, 0) << "a popup on show or loading";
    host->View.reset();

    WorldClickable::isTutorialHostBusy = [] { return true; };
    Press();
    Release();
    EXPECT_EQ(clicks, 0) << "the tutorial host";
    WorldClickable::isTutorialHostBusy = nullptr;

    auto* field = engine::SceneObject::Create("Field");
    // Press() does not fit here: the selection has to be set between its frame and its OnMouseDown
    // call, so the steps are written out.
    engine::Input::InjectTouch(0, engine::TouchPhase::BEGAN, {100, 100});
    Frame();
    engine::ui::EventSystem::SetSelectedGameObject(field);  // after the frame: a press elsewhere clears it
    clickable->OnMouseDown();
    Release();
    EXPECT_EQ(clicks, 0) << "another control holds the selection";
    engine::ui::EventSystem::SetSelectedGameObject(nullptr);

    clickable->SetInteractable(false);
    Press();
    Release();
    EXPECT_EQ(clicks, 0);
    clickable->SetInteractable(true);

    Press();
    // The press was accepted before the popup appeared, so the release must check for popups again
    // and still restore the colour.
    host->View = std::make_shared<PopupView>();
    Release();
    EXPECT_EQ(clicks, 0) << "a popup that opened during the press";
    EXPECT_EQ(color(), RED);
    host->View.reset();
    Press();
    Release();
    EXPECT_EQ(clicks, 1);
}

TEST_F(WorldClickableTest, TheCameraPanelSetsOnlySafeLimits) {
    auto* camera = engine::SceneObject::Create("Camera")->AddComponent<MainCameraScript>();
    auto* panel = engine::SceneObject::Create("Panel")->AddComponent<ProvinceInfoText>();
    panel->cameraScript = camera;
    camera->minSize = 100;
    camera->maxSize = 500;
    engine::LogCapture log;
    struct Case {
        const char* text;
        float minSize;
    };
    // The cases share one camera and build on each other: 250 is accepted, the next four inputs
    // must leave it alone, and 120.5 shows that the panel still takes a valid value after
    // refusals. "nan" needs its own check, since comparing it with the maximum is false either
    // way, and 900 is a proper number but lies above the maximum of 500.
    for (const Case& c : {Case{"250", 250}, Case{"abc", 250}, Case{"nan", 250}, Case{"", 250},
                          Case{"900", 250}, Case{"120.5", 120.5f}}) {
        panel->OnMinSizeEdited(c.text);
        EXPECT_EQ(camera->minSize, c.minSize) << c.text;
    }
    EXPECT_TRUE(log.Contains("above the max size")) << "an inverted range is refused";
    EXPECT_LE(camera->minSize, camera->maxSize);
}

}  // namespace
