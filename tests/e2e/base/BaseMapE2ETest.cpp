// The real client against devserver's start-up scenario: the base's map moves under the fingers, a tap
// on its background closes the cell's menu, and the buttons have their click sound.
#include "base/base/BaseBuildingCellScript.hpp"
#include "base/base/BaseScript.hpp"
#include "engine/input/Input.hpp"
#include "framework/camera/MainCameraScript.hpp"
#include "framework/sound/AudioScript.hpp"
#include "tests/e2e/E2EClient.hpp"

namespace {

using engine::TouchPhase;
using engine::Vec2;

class BaseMapE2ETest : public e2e::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        StartWithBuiltBundles();
    }
    void Touch(int finger, TouchPhase phase, Vec2 at) {
        engine::Input::InjectTouch(finger, phase, at);
        RunFor(0.05);
    }
};

TEST_F(BaseMapE2ETest, TheMapPansUnderAFingerAndZoomsUnderTwo) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    auto* camera = MainCameraScript::Instance;
    ASSERT_NE(camera, nullptr) << "the base has no map camera";
    // the base opens showing its whole layout
    EXPECT_NEAR(camera->GetCameraSize(), camera->maxSize, 1e-3);
    const Vec2 start = camera->GetCameraPosition();

    // a drag on the background (the lower left corner holds no building)
    Touch(0, TouchPhase::BEGAN, {100, 100});
    for (int i = 1; i <= 5; ++i) {
        Touch(0, TouchPhase::MOVED, {100.0f + 30.0f * i, 100.0f + 10.0f * i});
    }
    Touch(0, TouchPhase::ENDED, {250, 150});
    const Vec2 panned = camera->GetCameraPosition();
    EXPECT_LT(panned.x, start.x) << "dragging right shows more of the left";
    EXPECT_LT(panned.y, start.y);

    // two fingers spreading zoom in
    const float size = camera->GetCameraSize();
    Touch(0, TouchPhase::BEGAN, {120, 120});
    Touch(1, TouchPhase::BEGAN, {140, 120});
    for (int i = 1; i <= 5; ++i) {
        engine::Input::InjectTouch(0, TouchPhase::MOVED, {120.0f - 10.0f * i, 120});
        Touch(1, TouchPhase::MOVED, {140.0f + 10.0f * i, 120});
    }
    engine::Input::InjectTouch(0, TouchPhase::ENDED, {70, 120});
    Touch(1, TouchPhase::ENDED, {190, 120});
    EXPECT_LT(camera->GetCameraSize(), size - 10.0f) << "spreading fingers did not zoom in";
    EXPECT_GE(camera->GetCameraSize(), camera->minSize);
}

TEST_F(BaseMapE2ETest, ABackgroundTapClosesTheMenuAndTheClickSoundIsSet) {
    StartClient();
    ASSERT_TRUE(InReadyBase());
    ASSERT_NE(AudioScript::Instance, nullptr);
    EXPECT_NE(AudioScript::Instance->ButtonClick, nullptr) << "no click sound from the startup bundle";
    auto* hall = Find<Base::BaseScript>()->cells.at(0);
    Tap(hall->gameObject());
    ASSERT_TRUE(RunUntil([&] { return hall->menu.Get() != nullptr; })) << "the menu did not open";
    RunFor(1.0);  // the buttons fly out
    engine::Input::InjectClick({100, 100});  // the lower left corner holds no building: the background
    ASSERT_TRUE(RunUntil([&] { return hall->menu.Get() == nullptr; })) << "a background tap left the menu open";
}

}  // namespace
