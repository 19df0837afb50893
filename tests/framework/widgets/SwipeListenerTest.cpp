/*
 * Checks how a finger's movement becomes a swipe and what a recognised swipe sets off. The rules
 * test calls Classify on a bare listener with plain vectors, while the fixture tests drag across a
 * real control, so the direction, the bus message and the bound actions follow from the release.
 */
#include "WidgetsFixture.hpp"
#include "core/bus/Messenger.hpp"
#include "framework/widgets/SwipeListener.hpp"

#include <string>
#include <vector>

namespace {

using DIR = SwipeListener::SWIPE_DIRECTION;

struct SwipeCase {
    const char* label;
    engine::Vec2 movement;
    DIR expected;
};

TEST(SwipeListenerRules, TheLongerAxisDecidesAndTheThresholdMustBeExceeded) {
    SwipeListener listener;
    listener.listenUp = listener.listenDown = listener.listenLeft = true;
    listener.listenRight = true;
    // Only the downward threshold is raised; the table shows 30 for the right, where 30 fails and
    // 30.5 passes.
    listener.thresholdDown = 50.0f;
    // Equal axes count as vertical: (40, 40) is UP, and (-60, -60) is DOWN because 60 exceeds 50,
    // while (0, -45) stays under 50 and gives ERROR.
    const SwipeCase cases[] = {
        {"right_exactly_threshold", {30, 0}, DIR::ERROR},
        {"right_past_threshold", {30.5f, 0}, DIR::RIGHT},
        {"left", {-31, 10}, DIR::LEFT},
        {"up", {5, 40}, DIR::UP},
        {"diagonal_counts_as_vertical", {40, 40}, DIR::UP},
        {"diagonal_down", {-60, -60}, DIR::DOWN},
        {"down_below_its_own_threshold", {0, -45}, DIR::ERROR},
        {"no_movement", {0, 0}, DIR::ERROR},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(listener.Classify(c.movement), c.expected) << c.label;
    }
    listener.listenUp = false;
    // Right is still listened to and 40 exceeds its threshold, yet there is no fallback to the
    // other axis.
    EXPECT_EQ(listener.Classify({40, 40}), DIR::ERROR) << "a diagonal is never judged horizontally";
    listener.listenRight = false;
    EXPECT_EQ(listener.Classify({100, 0}), DIR::ERROR) << "a direction not listened to is no swipe";
}

class SwipeListenerTest : public WidgetsFixture {
protected:
    void SetUp() override {
        WidgetsFixture::SetUp();
        swipe = Control<SwipeListener>("Cards", {0, 0, 400, 400});
        swipe->listenLeft = swipe->listenRight = true;
        Frame();
    }
    SwipeListener* swipe = nullptr;
};

TEST_F(SwipeListenerTest, ASwipeIsAnnouncedThenRunsItsActionsInOrder) {
    std::vector<std::string> seen;
    swipe->broadcastEvents = true;
    // The event name is the object's name, an underscore and the direction, so renaming the
    // control changes it.
    Messenger<>::AddListener(
        "Cards_LEFT", [&] { seen.push_back("bus"); }, swipe->gameObject());
    swipe->SetOnSwipeAction(DIR::LEFT, [&] { seen.push_back("first"); });
    // A further action for the same direction is added, not swapped in, and they run in the order
    // they were bound.
    swipe->SetOnSwipeAction(DIR::LEFT, [&] { seen.push_back("second"); });
    swipe->SetOnSwipeAction(DIR::RIGHT, [&] { seen.push_back("right"); });

    // The movement is (-200, 10): the horizontal axis is longer and points left.
    Drag({300, 200}, {100, 210});
    EXPECT_EQ(swipe->swipeDirection, DIR::LEFT);
    EXPECT_EQ(seen, (std::vector<std::string>{"bus", "first", "second"}));
    EXPECT_EQ(swipe->GetDirectionEventName(DIR::RIGHT), "Cards_RIGHT");
    EXPECT_EQ(swipe->GetDirectionEventName(DIR::ERROR), "");

    seen.clear();
    // The movement is (20, 200), so it is judged vertically; the LEFT kept from the first drag
    // must be cleared.
    Drag({100, 100}, {120, 300});  // vertical, not listened to
    EXPECT_EQ(swipe->swipeDirection, DIR::ERROR) << "each release starts from no swipe";
    EXPECT_TRUE(seen.empty());
}

}  // namespace
