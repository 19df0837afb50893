/*
 * Injects input events and checks what the static Input state shows in the frames that follow.
 * Events wait for Frame(), which turns them into that frame's touches, keys and text. Facts such
 * as BEGAN, key-down or typed text hold for one frame, so a test must read them after one Frame()
 * and before the next.
 */
#include "UiFixture.hpp"

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

namespace {

class InputTest : public UiFixture {};

TEST_F(InputTest, APressAndItsReleaseLandInConsecutiveFrames) {
    // Press and release are queued together but shown one per frame, so code that polls once a
    // frame still sees the press.
    Input::InjectClick({10, 20});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::BEGAN);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::ENDED);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // An ended touch is still counted in its ENDED frame and leaves the list one frame later.
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, PinchGivesEachFingerItsMovement) {
    Input::InjectTouch(0, TouchPhase::BEGAN, {100, 100});
    Input::InjectTouch(1, TouchPhase::BEGAN, {200, 100});
    Frame();
    EXPECT_EQ(Input::touchCount(), 2);
    // Movement is measured from the previous frame: 90 - 100 = -10 for the first finger and 215 -
    // 200 = 15 for the second.
    Input::InjectTouch(0, TouchPhase::MOVED, {90, 100});
    Input::InjectTouch(1, TouchPhase::MOVED, {215, 100});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{-10, 0}));
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{15, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::MOVED);
    Frame();
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::STATIONARY);
    EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{0, 0}));
}

TEST_F(InputTest, KeyDownLastsOneFrameAndTextIsPerFrame) {
    Input::InjectKey(engine::KeyCode::ESCAPE, true);
    Input::InjectText("да");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(engine::KeyCode::ESCAPE));
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::ESCAPE));
    EXPECT_EQ(Input::inputString(), "да");
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(engine::KeyCode::ESCAPE));
    EXPECT_TRUE(Input::GetKey(engine::KeyCode::ESCAPE));
    EXPECT_EQ(Input::inputString(), "");
}

TEST_F(InputTest, TheMouseAndRealFingersGetDistinctIds) {
    Input::InjectTouch(Input::FreeFingerId(), TouchPhase::BEGAN, {1, 1});
    Frame();
    // The mouse press becomes a touch too, while the first finger is still down, so the two ids
    // must not clash.
    Input::InjectMouseButton(0, true, {5, 5});
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
}

TEST_F(InputTest, AFingerThatNeverWentDownIsIgnored) {
    Input::InjectTouch(7, TouchPhase::MOVED, {1, 1});
    Input::InjectTouch(7, TouchPhase::ENDED, {1, 1});
    Frame();
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
