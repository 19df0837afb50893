/*
 * Checks on a hand-driven clock that fixed steps follow elapsed game time and not the number of
 * frames. A counting component notes how many fixed steps ran before each Update, and a task
 * waiting on the same steps notes the fixed time at which it resumes. The clock and the step
 * length are static state of engine::Time, so the fixture sets both before a test and puts them
 * back afterwards.
 */
#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"
#include "engine/runtime/Time.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Update stores the number of steps since the last Update and resets it, so entry i of the list
// tells how many fixed steps came before the Update of frame i. The list belongs to the test and
// must outlive the component.
struct FixedCounter : engine::Component {
    int fixed = 0;
    int updates = 0;
    std::vector<int>* fixedPerUpdate = nullptr;
    int sinceUpdate = 0;
    void FixedUpdate() override {
        ++fixed;
        ++sinceUpdate;
    }
    void Update() override {
        ++updates;
        if (fixedPerUpdate) {
            fixedPerUpdate->push_back(sinceUpdate);
        }
        sinceUpdate = 0;
    }
};

class FixedStepTest : public ::testing::Test {
protected:
    void SetUp() override {
        clock = std::make_shared<engine::ManualClock>();
        engine::Time::SetClock(clock);
        engine::Time::SetFixedDeltaTime(0.02f);
    }
    void TearDown() override {
        engine::Runtime::Shutdown();
        // The step length is shared by the whole process, so it goes back to 0.02 for whatever
        // test runs next.
        engine::Time::SetFixedDeltaTime(0.02f);
        engine::Time::SetClock(nullptr);
    }
    void Frame(double seconds) {
        clock->Advance(seconds);
        engine::Runtime::RunFrame();
    }
    std::shared_ptr<engine::ManualClock> clock;
};

struct StepCase {
    const char* name;
    double frame;             // seconds per frame
    // One more than the entries in perFrame, because the entry of the first frame is dropped
    // before comparing.
    int frames;
    std::vector<int> perFrame;  // fixed steps before each frame's Update, from the second frame on
};

TEST_F(FixedStepTest, StepsFollowGameTimeNotFrames) {
    const StepCase cases[] = {
        {"one step a frame", 0.02, 4, {1, 1, 1}},
        {"slow frames run several", 0.05, 4, {2, 3, 2}},        // 0.05, 0.10, 0.15 s: steps at 0.02 .. 0.14
        {"fast frames skip some", 0.01, 5, {0, 1, 0, 1}},
        {"a stall replays at most a third of a second", 2.0, 2, {16}},
    };
    for (const auto& c : cases) {
        engine::Time::SetClock(clock);
        std::vector<int> perFrame;
        auto* o = engine::SceneObject::Create("Counter");
        o->AddComponent<FixedCounter>()->fixedPerUpdate = &perFrame;
        for (int i = 0; i < c.frames; ++i) {
            Frame(c.frame);
        }
        // the first frame only starts the component
        perFrame.erase(perFrame.begin());
        EXPECT_EQ(perFrame, c.perFrame) << c.name;
        // Ends the runtime while perFrame still exists, since the counter holds a pointer to it.
        engine::Runtime::Shutdown();
    }
}

engine::Task WaitFixed(std::vector<double>* stamps, int count) {
    for (int i = 0; i < count; ++i) {
        co_await engine::WaitForFixedUpdate{};
        stamps->push_back(engine::Time::fixedTime());
    }
}

TEST_F(FixedStepTest, TaskResumesAfterEachFixedStep) {
    std::vector<double> stamps;
    Frame(0.0);
    engine::Tasks::Start(WaitFixed(&stamps, 3));
    Frame(0.01);  // no step this frame: the task keeps waiting
    EXPECT_TRUE(stamps.empty());
    Frame(0.03);  // 0.04 s pending: two steps, one resumption each
    ASSERT_EQ(stamps.size(), 2u);
    // Both stamps come from one frame, so fixedTime must move on by a step between resumptions and
    // not jump to the end of the frame.
    EXPECT_NEAR(stamps[1] - stamps[0], 0.02, 1e-9);
    Frame(0.02);
    EXPECT_EQ(stamps.size(), 3u);
}

TEST_F(FixedStepTest, BadStepIsRefused) {
    const float bad[] = {0.0f, -0.02f, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (float value : bad) {
        // A new capture for each value, so that every refusal has to write its own log line.
        engine::LogCapture log;
        engine::Time::SetFixedDeltaTime(value);
        EXPECT_TRUE(log.Contains(engine::LogLevel::ERROR, "Fixed time step refused"));
        EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
    }
}

}  // namespace
