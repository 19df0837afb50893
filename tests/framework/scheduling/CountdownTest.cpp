/*
 * Checks the timers the queue manager runs by name, both those that write the time left into a
 * text and those tied to a plain scene object. A test starts one with RunTimer, moves the manual
 * clock on with Frame, then compares the text, the number of end actions and IsTimerRunning. The
 * end action is due when the time runs out while the target is active; a zero time, a hidden or
 * destroyed target, a replacement under the same name or a clear leaves it out.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SchedulingFixture.hpp"
#include "engine/log/Log.hpp"
#include "tests/framework/abstracttext/TestText.hpp"

namespace {

class CountdownTest : public SchedulingFixture {
protected:
    void SetUp() override {
        SchedulingFixture::SetUp();
        screen = engine::SceneObject::Create("Screen");
        label = screen->AddComponent<TestText>();
    }
    // ends and updates are captured as pointers, so the test's locals must stay alive while frames
    // run. Without updates the manager gets an empty function.
    void RunText(const std::string& name, int64_t ms, int* ends, std::vector<int64_t>* updates = nullptr) {
        manager->RunTimer(
            name, ms, label, [ends] { ++*ends; },
            updates ? std::function<void(int64_t)>([updates](int64_t left) { updates->push_back(left); })
                    : nullptr);
    }

    engine::SceneObject* screen = nullptr;
    TestText* label = nullptr;
};

TEST_F(CountdownTest, CountsDownInTheTextAndEndsWithOneEndAction) {
    int ends = 0;
    std::vector<int64_t> updates;
    RunText("Screen Build", 2500, &ends, &updates);
    // The text drops the part of a second: 2500 ms shows as 2 seconds, and 1500 ms a second later
    // as 1.
    EXPECT_EQ(label->shown, "00:00:02");
    Frame(1.0);
    EXPECT_EQ(label->shown, "00:00:01");
    EXPECT_TRUE(manager->IsTimerRunning("Screen Build"));
    // Now 2.6 seconds have passed, more than the 2.5 of the timer. This frame jumps straight past
    // the 500 ms mark, so the updates hold only the first value and the one after a second.
    Frame(1.6);
    EXPECT_EQ(label->shown, "");
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(manager->IsTimerRunning("Screen Build"));
    EXPECT_EQ(updates, (std::vector<int64_t>{2500, 1500}));
    Frame(1.0);
    EXPECT_EQ(ends, 1);
}

TEST_F(CountdownTest, ZeroTimeEmptiesTheTextAndNeverEnds) {
    int ends = 0;
    // The old text shows that a zero time still empties the label, although no countdown begins.
    label->SetText("stale");
    RunText("Screen Build", 0, &ends);
    EXPECT_EQ(label->shown, "");
    Frame(1.0);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(manager->IsTimerRunning("Screen Build"));
}

TEST_F(CountdownTest, SecondCountdownUnderTheNameReplacesTheFirstWithoutItsEndAction) {
    int firstEnds = 0;
    int secondEnds = 0;
    RunText("Offer 7", 1000, &firstEnds);
    RunText("Offer 7", 3000, &secondEnds);
    EXPECT_EQ(label->shown, "00:00:03");
    // The first countdown would have ended at 1.0 seconds. The second has 1500 ms left and ends
    // within the next frame, at 3.5 seconds in total.
    Frame(1.5);
    EXPECT_EQ(firstEnds, 0);
    EXPECT_EQ(label->shown, "00:00:01");
    Frame(2.0);
    EXPECT_EQ(firstEnds, 0);
    EXPECT_EQ(secondEnds, 1);
}

struct HiddenCase {
    const char* name;
    bool hideBeforeStart;
};

class CountdownHiddenTest : public CountdownTest, public ::testing::WithParamInterface<HiddenCase> {};

TEST_P(CountdownHiddenTest, HiddenTextEndsTheCountdownEmptyAndWithoutEndAction) {
    int ends = 0;
    if (GetParam().hideBeforeStart) {
        screen->SetActive(false);
        label->SetText("stale");
        RunText("Screen Build", 5000, &ends);
        // Starting on a hidden text writes nothing at once; the label is emptied only by the frame
        // that follows.
        EXPECT_EQ(label->shown, "stale");
    } else {
        RunText("Screen Build", 5000, &ends);
        Frame(1.0);
        screen->SetActive(false);
    }
    Frame();
    EXPECT_EQ(label->shown, "");
    EXPECT_FALSE(manager->IsTimerRunning("Screen Build"));
    screen->SetActive(true);
    // Ten seconds are more than the countdown had left, so one that came back to life with its
    // text would end here and be counted.
    Frame(10.0);
    EXPECT_EQ(ends, 0);
}

INSTANTIATE_TEST_SUITE_P(Hidden, CountdownHiddenTest,
                         ::testing::Values(HiddenCase{"BeforeStart", true}, HiddenCase{"MidWay", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountdownTest, ClearTimerStopsTheCountdown) {
    int ends = 0;
    RunText("Screen Build", 1000, &ends);
    manager->ClearTimer("Screen Build");
    Frame(2.0);
    EXPECT_EQ(ends, 0);
    // Clearing leaves the last text standing, unlike running out or being hidden, which empty it.
    EXPECT_EQ(label->shown, "00:00:01");
}

TEST_F(CountdownTest, ClearTimersStopsAllOnlyWhenLoading) {
    int ends = 0;
    RunText("A", 1000, &ends);
    // One timer on a text and one on an object, so the clear is checked for both kinds. With false
    // the call changes nothing.
    manager->RunTimer("B", 1000, screen, [&ends] { ++ends; });
    manager->clearTimers(false);
    EXPECT_TRUE(manager->IsTimerRunning("A"));
    EXPECT_TRUE(manager->IsTimerRunning("B"));
    manager->clearTimers(true);
    Frame(2.0);
    EXPECT_EQ(ends, 0);
}

TEST_F(CountdownTest, FailingCallbacksAreLoggedAndTheCountdownGoesOn) {
    engine::LogCapture logs;
    int updates = 0;
    manager->RunTimer(
        "Screen Build", 1500, label, [] { throw std::runtime_error("end broke"); },
        [&updates](int64_t) {
            ++updates;
            throw std::runtime_error("update broke");
        });
    Frame(1.0);
    // The update ran at the start with 1500 ms and again with 500 ms, so the first exception did
    // not end the countdown. The 500 ms left show as 00:00:00.
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(label->shown, "00:00:00");
    Frame(1.0);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::ERROR, "update broke"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::ERROR, "end broke"));
    EXPECT_EQ(label->shown, "");

    // A new countdown must still work after both callbacks have thrown.
    int ends = 0;
    RunText("Next", 500, &ends);
    Frame(1.0);
    EXPECT_EQ(ends, 1);
}

TEST_F(CountdownTest, EndActionMayRestartItsOwnName) {
    int rounds = 0;
    // The lambda refers to again itself, so that variable has to outlive the rounds.
    std::function<void()> again = [&] {
        if (++rounds < 3) {
            // The new timer takes the name from inside the end action of the old one. The old
            // one's clean-up must not remove the entry its successor has just made, or the chain
            // would break after the first round.
            manager->RunTimer("Loop", 1000, label, again);
        }
    };
    manager->RunTimer("Loop", 1000, label, again);
    for (int i = 0; i < 5; ++i) {
        Frame(1.0);
    }
    // The third end starts nothing, so the count stays at 3 and the name becomes free.
    EXPECT_EQ(rounds, 3);
    EXPECT_FALSE(manager->IsTimerRunning("Loop"));
}

struct ObjectCase {
    const char* name;
    bool deactivate;
    bool destroy;
    int expectedEnds;
};

class ObjectCountdownTest : public CountdownTest, public ::testing::WithParamInterface<ObjectCase> {};

TEST_P(ObjectCountdownTest, ReconnectEndsAfterASecondOnlyWhileTheObjectIsActive) {
    const auto& c = GetParam();
    auto* popup = engine::SceneObject::Create("ConnectionLost");
    int ends = 0;
    manager->RunTimer("Reconnect", 1000, popup, [&ends] { ++ends; });
    Frame(0.5);
    if (c.deactivate) {
        popup->SetActive(false);
    }
    if (c.destroy) {
        engine::Object::Destroy(popup);
    }
    // The clock stands at 0.9 seconds here and at 1.1 after the next step, on either side of the
    // 1000 ms limit.
    Frame(0.4);
    EXPECT_EQ(ends, 0);
    Frame(0.2);
    EXPECT_EQ(ends, c.expectedEnds);
    // The name is released even when the object went away and no end action ran.
    EXPECT_FALSE(manager->IsTimerRunning("Reconnect"));
    Frame(1.0);
    EXPECT_EQ(ends, c.expectedEnds);
}

INSTANTIATE_TEST_SUITE_P(Reconnect, ObjectCountdownTest,
                         ::testing::Values(ObjectCase{"Active", false, false, 1},
                                           ObjectCase{"Deactivated", true, false, 0},
                                           ObjectCase{"Destroyed", false, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CountdownTest, ObjectCountdownWithZeroTimeCallsNothing) {
    int ends = 0;
    // As with a text, a zero time means no countdown, not one that ends at once.
    manager->RunTimer("Reconnect", 0, screen, [&ends] { ++ends; });
    Frame(1.0);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(manager->IsTimerRunning("Reconnect"));
}

}  // namespace
