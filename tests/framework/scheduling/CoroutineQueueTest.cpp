/*
 * Drives a CoroutineQueue with small jobs that last a set number of frames, and checks when they
 * start, how many run together and what is left after an end, a failure, a Clear or a stopped
 * host. Jobs append start and end events stamped with the frame number to one list, and the tests
 * read order and timing out of that list. The queue reaches the engine through two callbacks, one
 * that starts a task on a host component and one that stops a handle, so switching the host object
 * off ends tasks from outside the queue.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "SchedulingFixture.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/scheduling/CoroutineQueue.hpp"

namespace {

struct Host : engine::Component {};

struct Event {
    bool start;
    int index;
    uint64_t frame;
};

class CoroutineQueueTest : public SchedulingFixture {
protected:
    void SetUp() override {
        SchedulingFixture::SetUp();
        hostObject = engine::SceneObject::Create("Host");
        host = hostObject->AddComponent<Host>();
    }

    // The start callback captures the fixture and reads host at each start, so a queue must not
    // outlive the test. The tests keep it in a local, which is gone before TearDown shuts the
    // runtime down.
    std::unique_ptr<CoroutineQueue> MakeQueue(uint32_t maxActive) {
        return std::make_unique<CoroutineQueue>(
            maxActive, [this](engine::Task task) { return host->StartTask(std::move(task)); },
            [](const engine::TaskHandle& handle) { handle.Stop(); });
    }

    // Lasts `frames` frames (0: ends in its first step), then optionally throws.
    engine::Task Job(int index, int frames, bool fails = false) {
        // Creating the task runs none of this. The body begins when the queue starts the task, so
        // a start event marks the moment a slot was given.
        events.push_back({true, index, engine::Time::frameCount()});
        ++running;
        peak = std::max(peak, running);
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame{};
        }
        // A job stopped midway never gets here: it leaves running raised and writes no end event.
        --running;
        events.push_back({false, index, engine::Time::frameCount()});
        if (fails) {
            throw std::runtime_error("job broke");
        }
    }

    uint64_t FrameOf(bool start, int index) const {
        auto it = std::find_if(events.begin(), events.end(),
                               [&](const Event& e) { return e.start == start && e.index == index; });
        // UINT64_MAX means the event has not happened, which is how the Clear test shows that a
        // stopped job never finished.
        return it == events.end() ? UINT64_MAX : it->frame;
    }
    std::vector<int> StartOrder() const {
        std::vector<int> order;
        for (const auto& e : events) {
            if (e.start) {
                order.push_back(e.index);
            }
        }
        return order;
    }

    engine::SceneObject* hostObject = nullptr;
    Host* host = nullptr;
    std::vector<Event> events;
    int running = 0;
    // Highest number of jobs that were between their start and end at one time.
    int peak = 0;
};

// tasks must exceed maxActive and job 0 must be among the first to end, because the test compares
// the end of job 0 with the start of job number maxActive.
struct BoundCase {
    const char* name;
    uint32_t maxActive;
    int tasks;
    int firstFrames;
    int otherFrames;
};

class CoroutineQueueBoundTest : public CoroutineQueueTest, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(CoroutineQueueBoundTest, RunsInArrivalOrderWithinTheBoundAndRefillsInTheSameFrame) {
    const auto& c = GetParam();
    auto queue = MakeQueue(c.maxActive);
    for (int i = 0; i < c.tasks; ++i) {
        queue->Run(Job(i, i == 0 ? c.firstFrames : c.otherFrames));
    }
    // Jobs start inside Run, so the counts hold before any frame has passed: a bound of 30 with 31
    // jobs gives 30 active and 1 waiting.
    EXPECT_EQ(queue->numActive(), std::min<uint32_t>(c.maxActive, c.tasks));
    EXPECT_EQ(queue->waitingCount(), static_cast<size_t>(c.tasks) - queue->numActive());
    // The limit of 200 frames turns a stuck queue into a failed check instead of an endless loop.
    // Jobs count frames, so the 0.1 seconds have no effect on them.
    for (int i = 0; i < 200 && queue->numActive() > 0; ++i) {
        Frame(0.1);
    }

    std::vector<int> arrival(c.tasks);
    for (int i = 0; i < c.tasks; ++i) {
        arrival[i] = i;
    }
    EXPECT_EQ(StartOrder(), arrival);
    // Equality, not just an upper limit: the queue must also use every slot it has.
    EXPECT_EQ(peak, static_cast<int>(c.maxActive));
    // The first waiting task takes the first freed slot in that very frame.
    EXPECT_EQ(FrameOf(true, static_cast<int>(c.maxActive)), FrameOf(false, 0));
    EXPECT_EQ(queue->numActive(), 0u);
    EXPECT_EQ(queue->runningCount(), 0u);
}

// In TwoOfFive, jobs 0 and 1 start together. Job 0 ends in the second frame and job 2 takes its
// slot there, while job 1 runs one frame longer.
INSTANTIATE_TEST_SUITE_P(Bounds, CoroutineQueueBoundTest,
                         ::testing::Values(BoundCase{"OneAtATime", 1, 3, 1, 1},
                                           BoundCase{"ThirtyFirstWaitsForTheFirst", 30, 31, 1, 5},
                                           BoundCase{"TwoOfFive", 2, 5, 2, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

// A job of 0 frames ends inside Run, during the very call that starts it. The queue must not count
// it as running once that call returns, or with a bound of 1 the next job would wait for good.
TEST_F(CoroutineQueueTest, TasksThatEndInTheirFirstStepLeaveNothingBehind) {
    auto queue = MakeQueue(1);
    for (int i = 0; i < 3; ++i) {
        queue->Run(Job(i, 0));
    }
    EXPECT_EQ(StartOrder(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(queue->numActive(), 0u);
    EXPECT_EQ(queue->runningCount(), 0u);
}

struct FailCase {
    const char* name;
    // With 0 the job throws inside Run, with 1 it throws in the first Frame, after it has been
    // suspended once.
    int framesBeforeFailing;
};

class CoroutineQueueFailTest : public CoroutineQueueTest, public ::testing::WithParamInterface<FailCase> {};

TEST_P(CoroutineQueueFailTest, FailedTaskGivesItsSlotBackAndStartsTheNext) {
    engine::LogCapture logs;
    auto queue = MakeQueue(1);
    queue->Run(Job(0, GetParam().framesBeforeFailing, true));
    queue->Run(Job(1, 1));
    Frame();
    EXPECT_EQ(StartOrder(), (std::vector<int>{0, 1}));
    // In the first case both events carry the frame in which Run was called, in the second that of
    // the first Frame.
    EXPECT_EQ(FrameOf(true, 1), FrameOf(false, 0));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::ERROR, "job broke"));
    // When job 0 fails after a frame, job 1 starts only in the first Frame and needs this second
    // one to end.
    Frame();
    EXPECT_EQ(queue->numActive(), 0u);
    queue->Run(Job(2, 1));
    EXPECT_EQ(StartOrder(), (std::vector<int>{0, 1, 2}));
}

INSTANTIATE_TEST_SUITE_P(Failures, CoroutineQueueFailTest,
                         ::testing::Values(FailCase{"InFirstStep", 0}, FailCase{"AfterAFrame", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CoroutineQueueTest, ClearStopsRunningDropsWaitingAndStartsOver) {
    auto queue = MakeQueue(1);
    queue->Run(Job(0, 3));
    queue->Run(Job(1, 1));
    queue->Clear();
    EXPECT_EQ(queue->numActive(), 0u);
    EXPECT_EQ(queue->waitingCount(), 0u);
    // Four frames are more than the three job 0 needed, so it would have written its end event by
    // now if it were still running.
    Frame();
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(StartOrder(), (std::vector<int>{0}));
    EXPECT_EQ(FrameOf(false, 0), UINT64_MAX);

    queue->Run(Job(2, 1));
    EXPECT_EQ(StartOrder(), (std::vector<int>{0, 2}));
    EXPECT_EQ(queue->numActive(), 1u);
}

TEST_F(CoroutineQueueTest, RunnerStoppedWithItsHostGivesTheSlotBackAndWaitersKeepTheirTurn) {
    auto queue = MakeQueue(1);
    queue->Run(Job(0, 5));
    queue->Run(Job(1, 1));
    // Switching the host off stops its tasks. The freed slot is not handed to job 1 at this point,
    // which stays in the queue.
    hostObject->SetActive(false);
    EXPECT_EQ(queue->numActive(), 0u);
    EXPECT_EQ(queue->waitingCount(), 1u);

    hostObject->SetActive(true);
    // Run puts job 2 behind job 1 and fills the free slot from the front, so it is job 1 that
    // starts here. Its end in the next frame lets job 2 in.
    queue->Run(Job(2, 1));
    EXPECT_EQ(StartOrder(), (std::vector<int>{0, 1}));
    Frame();
    EXPECT_EQ(StartOrder(), (std::vector<int>{0, 1, 2}));
}

TEST_F(CoroutineQueueTest, RefusesZeroMaxActive) {
    try {
        MakeQueue(0);
        FAIL() << "expected std::invalid_argument";
    } catch (const std::invalid_argument& e) {
        // The message has to name both the rule and the parameter, so both parts are looked for.
        EXPECT_NE(std::string(e.what()).find("Must be at least one"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("maxActive"), std::string::npos);
    }
}

}  // namespace
