/*
 * Checks the component that shows a countdown in a text on a row of the scene. Tests create it
 * through CreateTimerVisualizer, move the manual clock and watch the text, the end action and
 * which objects are left. It should write the text only when a new second is due, remove itself or
 * the whole row at the end, and be reused when it is created again on the same row.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SchedulingFixture.hpp"
#include "framework/scheduling/TimerVisualizer.hpp"
#include "tests/framework/abstracttext/TestText.hpp"

namespace {

class TimerVisualizerTest : public SchedulingFixture {
protected:
    void SetUp() override {
        SchedulingFixture::SetUp();
        row = engine::SceneObject::Create("Row");
        label = engine::SceneObject::Create("Label", row)->AddComponent<TestText>();
    }
    engine::SceneObject* row = nullptr;
    TestText* label = nullptr;
};

// The parameter is destroyParent: true removes the row at the end, false only the visualizer.
class TimerVisualizerEndTest : public TimerVisualizerTest, public ::testing::WithParamInterface<bool> {};

TEST_P(TimerVisualizerEndTest, RefreshesOnceASecondAndRemovesWhatItWasToldAtTheEnd) {
    const bool destroyParent = GetParam();
    int ends = 0;
    std::vector<std::string> shown;
    auto* visualizer = TimerVisualizer::CreateTimerVisualizer(
        row, label, 3000, Timer::TIMER_FORMAT::DEFAULT, [&ends] { ++ends; }, destroyParent);
    ASSERT_NE(visualizer, nullptr);
    // The raw pointers cannot be tested once their objects are destroyed; these references turn
    // false instead.
    engine::Ref<TimerVisualizer> ref(visualizer);
    engine::Ref<engine::SceneObject> rowRef(row);
    shown.push_back(label->shown);
    // Eleven steps of 0.25 seconds reach 2.75, just short of the 3000 ms. The value is exact in
    // binary, so the twelfth step lands on 3.0 without rounding.
    for (int i = 0; i < 11; ++i) {
        Frame(0.25);
        if (shown.back() != label->shown) {
            shown.push_back(label->shown);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"00:00:03", "00:00:02", "00:00:01"}));
    // Three writes in all, one for each second shown, although more frames than that have run.
    EXPECT_EQ(label->setCount, 3);
    EXPECT_EQ(ends, 0);

    Frame(0.25);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(static_cast<bool>(rowRef), !destroyParent);
    // More time after the end must not call the action again.
    Frame(2.0);
    EXPECT_EQ(ends, 1);
}

INSTANTIATE_TEST_SUITE_P(DestroyParent, TimerVisualizerEndTest, ::testing::Bool());

TEST_F(TimerVisualizerTest, CreatingAgainReusesTheVisualizerAndRestartsIt) {
    int firstEnds = 0;
    int secondEnds = 0;
    auto* first = TimerVisualizer::CreateTimerVisualizer(
        row, label, 1000, Timer::TIMER_FORMAT::DEFAULT, [&firstEnds] { ++firstEnds; }, false);
    // The second call restarts the existing component with a new time and a new end action; the
    // first action is dropped.
    auto* second = TimerVisualizer::CreateTimerVisualizer(
        row, label, 5000, Timer::TIMER_FORMAT::DEFAULT, [&secondEnds] { ++secondEnds; }, false);
    EXPECT_EQ(first, second);
    EXPECT_EQ(row->GetComponents<TimerVisualizer>().size(), 1u);
    // The first time would have run out at 1.0 seconds. Of the new 5000 ms, 3000 are left and show
    // as 3 seconds.
    Frame(2.0);
    EXPECT_EQ(firstEnds, 0);
    EXPECT_EQ(label->shown, "00:00:03");
    Frame(3.0);
    EXPECT_EQ(secondEnds, 1);
    EXPECT_EQ(firstEnds, 0);
}

}  // namespace
