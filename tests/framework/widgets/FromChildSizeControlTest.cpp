/*
 * Checks how FromChildSizeControl copies the size of a child, or of another rectangle, onto its
 * own. StartControl takes the child index, the axes, an amount to add and whether to stop after
 * one pass; the size changes on a later frame, so tests call Frame before they look. The fixture
 * builds a 10 by 10 row with one child and keeps the control from starting by itself. The last
 * test leaves that start on and uses the plain fixture.
 */
#include "WidgetsFixture.hpp"
#include "engine/log/Log.hpp"
#include "framework/widgets/FromChildSizeControl.hpp"

namespace {

using Control = FromChildSizeControl::ControlType;

class FromChildSizeControlTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        row = Rect(canvasObject, "Row", {0, 0, 10, 10});
        child = Rect(row->gameObject(), "Content", {0, 0, 120, 40});
        // The component wakes after the batch, with the switch as a template would have set it.
        engine::Runtime::BeginActivationBatch();
        size = row->gameObject()->AddComponent<FromChildSizeControl>();
        // Has to be set before the batch ends, or the control would start on waking and already
        // have resized the row.
        size->startFromAwake = false;
        engine::Runtime::EndActivationBatch();
        Frame();
        ASSERT_FALSE(size->started);
    }
    engine::ui::RectTransform* row = nullptr;
    engine::ui::RectTransform* child = nullptr;
    FromChildSizeControl* size = nullptr;
};

TEST_F(FromChildSizeControlTest, OnePassSetsTheSizeOnceAndEndsStarted) {
    size->StartControl(0, Control::BOTH, {}, true);
    // `started` is set by the call itself, before any frame, and falls back once the single pass
    // is done.
    EXPECT_TRUE(size->started);
    Frame();
    EXPECT_EQ(row->size(), (engine::Vec2{120, 40}));
    EXPECT_FALSE(size->started);
    child->SetSizeDelta({300, 90});
    Frame();
    Frame();
    EXPECT_EQ(row->size(), (engine::Vec2{120, 40})) << "one pass only";
    EXPECT_FALSE(size->isFollowing());
}

TEST_F(FromChildSizeControlTest, AContinuousFollowTracksOneAxisPlusDelta) {
    size->StartControl(0, Control::WIDTH, {30, 5}, false);
    Frame();
    // Width is 120 + 30 = 150. The height stays at 10, and the 5 meant for it is ignored, as only
    // WIDTH is followed.
    EXPECT_EQ(row->size(), (engine::Vec2{150, 10}));
    child->SetSizeDelta({200, 90});
    Frame();
    Frame();
    // The delta is added to the child's size, not to the last result: 200 + 30 = 230.
    EXPECT_EQ(row->size(), (engine::Vec2{230, 10})) << "the other axis neither follows nor grows";
    size->StopControl();
    child->SetSizeDelta({10, 10});
    Frame();
    EXPECT_EQ(row->size(), (engine::Vec2{230, 10}));
}

TEST_F(FromChildSizeControlTest, AnotherRectangleIsFollowedInsteadOfAChild) {
    auto* other = Rect(canvasObject, "Bubble", {0, 0, 70, 33});
    size->other = other;
    size->StartControl(-1, Control::HEIGHT, {}, true);
    Frame();
    // Only the height of 33 is taken over; the width keeps its 10 although the other rectangle is
    // 70 wide.
    EXPECT_EQ(row->size(), (engine::Vec2{10, 33}));
}

TEST_F(FromChildSizeControlTest, AMissingChildIsLoggedAndEndsTheFollow) {
    // 1 is past the only child, and -1 names no child while `other` is not set. Both end in the
    // same error and leave the row's size alone.
    for (int index : {1, -1}) {
        engine::LogCapture log;
        size->StartControl(index, Control::BOTH, {}, false);
        Frame();
        EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Can`t find child")) << index;
        EXPECT_FALSE(size->isFollowing()) << index;
        EXPECT_EQ(row->size(), (engine::Vec2{10, 10})) << index;
        // Stops the control so that the second index does not start on top of the first.
        size->StopControl();
    }
}

TEST_F(FromChildSizeControlTest, TheFollowEndsWithTheObjectAndComesBackWithIt) {
    size->StartControl(0, Control::BOTH, {}, false);
    Frame();
    // An inactive object ends the follow but keeps its settings: activation resumes it without
    // another StartControl, and the row picks up the size the child got meanwhile.
    row->gameObject()->SetActive(false);
    Frame();
    EXPECT_FALSE(size->isFollowing());
    child->SetSizeDelta({50, 50});
    row->gameObject()->SetActive(true);
    Frame();
    EXPECT_TRUE(size->isFollowing());
    EXPECT_EQ(row->size(), (engine::Vec2{50, 50}));
}

// Uses WidgetsFixture directly because the other fixture switches startFromAwake off.
TEST_F(WidgetsFixture, FromChildSizeControlStartsFromAwakeWithItsOwnSettings) {
    auto* row = Rect(canvasObject, "Row", {0, 0, 10, 10});
    Rect(row->gameObject(), "Content", {0, 0, 64, 32});
    auto* size = row->gameObject()->AddComponent<FromChildSizeControl>();
    Frame();
    // Still set after a frame, unlike after a single pass.
    EXPECT_TRUE(size->started);
    EXPECT_EQ(row->size(), (engine::Vec2{64, 32}));
}

}  // namespace
