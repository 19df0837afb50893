/*
 * Exercises coroutine tasks: which part runs at the start, which waits for a frame, and how a task
 * ends by finishing, being stopped, losing its host or throwing. The task bodies write to a log or
 * to variables of the test through references, so those variables must outlive the task. Each test
 * starts a task, advances frames by hand and compares what has been written so far.
 */
#include "RuntimeFixture.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Task.hpp"

#include <string>
#include <vector>

using engine::Task;
using engine::Tasks;

namespace {

// Has no behaviour of its own; it is there so that a task can be started on a component and tied
// to its object.
struct Host : engine::Component {};

class TaskTest : public RuntimeFixture {
protected:
    std::vector<std::string> log;

    Task Steps() {
        log.push_back("first");
        co_await engine::NextFrame{};
        log.push_back("second");
        co_await engine::EndOfFrame{};
        log.push_back("end-of-frame");
    }
    Task Child(int& value) {
        co_await engine::NextFrame{};
        value = 42;
    }
    // Waits for a nested task and reads the value only after the child has set it, so the logged
    // number shows the order.
    Task Parent(int& value) {
        co_await Child(value);
        log.push_back("parent after child " + std::to_string(value));
    }
    Task Forever(int& ticks) {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame{};
        }
    }
    Task Failing() {
        co_await engine::NextFrame{};
        throw std::runtime_error("task broke");
    }
    // An exception leaving the nested task comes out of the co_await here, where a plain try block
    // can catch it.
    Task CatchChild(std::string& caught) {
        try {
            co_await Failing();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    }
};

TEST_F(TaskTest, FirstStepRunsSynchronouslyThenFrameByFrame) {
    auto handle = Tasks::Start(Steps());
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(handle.IsRunning());
    // One frame covers both waits: NextFrame resumes early in it, and the EndOfFrame reached from
    // there still falls in the same frame.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "end-of-frame"}));
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, NestedTaskContinuesParentInTheSameStep) {
    int value = 0;
    Tasks::Start(Parent(value));
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"parent after child 42"}));
}

TEST_F(TaskTest, WaitSecondsUsesFrameTime) {
    bool done = false;
    // The captures live in this lambda object and not in the coroutine, so the lambda must stay in
    // scope for as long as the task may resume.
    auto wait = [&]() -> Task {
        co_await engine::WaitSeconds{1.0};
        done = true;
    };
    Frame();
    Tasks::Start(wait());
    // The waited time adds up over frames: 0.5, then 0.99, both short of 1.0, and 1.01 after the
    // last one.
    Frame(0.5);
    EXPECT_FALSE(done);
    Frame(0.49);
    EXPECT_FALSE(done);
    Frame(0.02);
    EXPECT_TRUE(done);
}

TEST_F(TaskTest, WaitUntilChecksEachFrame) {
    bool flag = false;
    bool done = false;
    auto wait = [&]() -> Task {
        co_await engine::WaitUntil{[&] { return flag; }};
        done = true;
    };
    Tasks::Start(wait());
    Frame();
    EXPECT_FALSE(done);
    flag = true;
    Frame();
    EXPECT_TRUE(done);
}

TEST_F(TaskTest, StopByHandleEndsTheTask) {
    int ticks = 0;
    auto handle = Tasks::Start(Forever(ticks));
    Frame();
    handle.Stop();
    Frame();
    Frame();
    // One tick ran inside Start and one in the first frame; the two frames after Stop add none.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(TaskTest, HostDeactivationOrDestructionStopsTasks) {
    for (bool destroy : {false, true}) {
        int ticks = 0;
        auto* object = engine::SceneObject::Create("host");
        auto* host = object->AddComponent<Host>();
        auto handle = host->StartTask(Forever(ticks));
        Frame();
        if (destroy) {
            engine::Object::Destroy(object);
        } else {
            object->SetActive(false);
        }
        Frame();
        Frame();
        EXPECT_FALSE(handle.IsRunning()) << (destroy ? "destroy" : "deactivate");
        // Start and the first frame give two ticks. The third is allowed because destruction takes
        // effect only at the end of a frame, so the task may run once more.
        EXPECT_LE(ticks, 3) << (destroy ? "destroy" : "deactivate");
        if (!destroy) {
            object->SetActive(true);
            Frame();
            EXPECT_LE(ticks, 2) << "a stopped task does not come back on reactivation";
        }
    }
}

TEST_F(TaskTest, StartingOnInactiveObjectIsRefused) {
    auto* object = engine::SceneObject::Create("host");
    auto* host = object->AddComponent<Host>();
    object->SetActive(false);
    engine::LogCapture capture;
    int ticks = 0;
    auto handle = host->StartTask(Forever(ticks));
    EXPECT_FALSE(handle.IsRunning());
    // Zero shows that not even the part before the first co_await was run.
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::WARNING, "inactive"));
}

// With no parent to take it, the exception ends the task and goes to the log as an error, while
// RunFrame returns normally. With a parent, the same exception is handed on within that frame.
TEST_F(TaskTest, FailingTaskIsLoggedAndNestedFailureReachesParent) {
    engine::LogCapture capture;
    auto handle = Tasks::Start(Failing());
    Frame();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(capture.Contains(engine::LogLevel::ERROR, "task broke"));

    std::string caught;
    Tasks::Start(CatchChild(caught));
    Frame();
    EXPECT_EQ(caught, "task broke");
}

TEST_F(TaskTest, TaskStoppingItselfIsSafe) {
    engine::TaskHandle self;
    int after = 0;
    auto body = [&]() -> Task {
        // Without this wait the body would call Stop inside Start, before self has been given the
        // handle.
        co_await engine::NextFrame{};
        self.Stop();
        ++after;  // runs until the next suspension, then the frame is gone
        co_await engine::NextFrame{};
        ++after;
    };
    self = Tasks::Start(body());
    Frame();
    Frame();
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(self.IsRunning());
}

}  // namespace
