/*
 * Checks the QueueCoroutineManager as a whole: its single instance, its named queues, the queue
 * for immediate tasks and its runner components. Most tests start Span tasks, which write their
 * start and end to a shared log, and then compare that log after a number of frames. A queue is
 * found by a text name or by a name derived from a type, and both ways lead to the same queue.
 * Clear drops the named queues but lets immediate tasks finish.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "SchedulingFixture.hpp"
#include "engine/log/Log.hpp"
#include "engine/runtime/Scene.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/scheduling/CoroutineRunner.hpp"
#include "framework/scheduling/GameCoroutineRunner.hpp"

namespace {

// Empty types that serve only as template arguments: each gives its queue a name.
struct PictureDownload {};
struct SoundDownload {};

class QueueCoroutineManagerTest : public SchedulingFixture {
protected:
    engine::Task Span(std::string name, int frames) {
        // Written when the queue starts the task, not when Span is called, so a waiting task
        // leaves no trace in the log.
        log.push_back("start " + name);
        ++running;
        overlap = overlap || running > 1;
        for (int i = 0; i < frames; ++i) {
            co_await engine::NextFrame{};
        }
        --running;
        log.push_back("end " + name);
    }

    std::vector<std::string> log;
    int running = 0;
    bool overlap = false;
};

TEST_F(QueueCoroutineManagerTest, FirstManagerBecomesInstanceAndSurvivesSceneLoads) {
    EXPECT_EQ(QueueCoroutineManager::Instance, manager);
    ASSERT_NE(manager->coroutineRunner(), nullptr);
    ASSERT_NE(manager->gameCoroutineRunner(), nullptr);
    EXPECT_EQ(manager->coroutineQueueNow()->maxActive(), QueueCoroutineManager::COROUTINE_NOW_MAX_ACTIVE);

    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Next"));
    Frame();
    // The manager's object has to outlive the scene it was created in, and Instance must still
    // point to it.
    EXPECT_TRUE(managerObject->IsAlive());
    EXPECT_EQ(QueueCoroutineManager::Instance, manager);
}

TEST_F(QueueCoroutineManagerTest, DestroyedDuplicateLeavesTheInstanceAndTheRealOneClearsIt) {
    auto* otherObject = engine::SceneObject::Create("Duplicate");
    otherObject->AddComponent<QueueCoroutineManager>();
    // A second manager must neither take over Instance when it is added nor reset it when it is
    // destroyed; only the manager that holds Instance may do that.
    EXPECT_EQ(QueueCoroutineManager::Instance, manager);

    engine::Object::Destroy(otherObject);
    Frame();
    EXPECT_EQ(QueueCoroutineManager::Instance, manager);

    engine::Object::Destroy(managerObject);
    Frame();
    EXPECT_EQ(QueueCoroutineManager::Instance, nullptr);
}

TEST_F(QueueCoroutineManagerTest, NamedQueueKeepsTheMaxActiveOfItsFirstRequest) {
    auto first = manager->GetCoroutineQueue("ChangeScene");
    // The first request creates the queue with a bound of 1. The 5 is ignored because the name is
    // already known; it counts only for a new name such as Wide.
    auto again = manager->GetCoroutineQueue("ChangeScene", 5);
    EXPECT_EQ(first, again);
    EXPECT_EQ(again->maxActive(), 1u);
    EXPECT_EQ(manager->GetCoroutineQueue("Wide", 5)->maxActive(), 5u);
}

TEST_F(QueueCoroutineManagerTest, TasksOfOneKindNeverOverlapWhileKindsRunSideBySide) {
    manager->Run<PictureDownload>(Span("a", 2));
    manager->Run<PictureDownload>(Span("b", 1));
    manager->Run<SoundDownload>(Span("c", 1));
    // b shares its kind with a and waits, while c has a queue of its own and starts at once.
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "start c"}));
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    // c ends in the first frame, a in the second, where b takes over, and b ends in the third.
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "start c", "end c", "end a", "start b", "end b"}));
    EXPECT_EQ(manager->GetCoroutineQueue(QueueCoroutineManager::KindName<PictureDownload>())->numActive(),
              0u);
}

TEST_F(QueueCoroutineManagerTest, TextKindAndTypeKindShareTheQueueOfThatName) {
    manager->Run(QueueCoroutineManager::KindName<PictureDownload>(), Span("a", 1));
    // The second task goes in by type, the first by text. It waits for the first, which shows that
    // both use one queue.
    manager->RunInQueue<PictureDownload>(Span("b", 1));
    EXPECT_EQ(log, (std::vector<std::string>{"start a"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start a", "end a", "start b"}));
}

TEST_F(QueueCoroutineManagerTest, FailingImmediateTaskDoesNotStopTheManager) {
    engine::LogCapture logs;
    // The lambda captures nothing: the closure is gone at the end of this statement, while the
    // coroutine is still suspended.
    manager->RunNow([]() -> engine::Task {
        co_await engine::NextFrame{};
        throw std::runtime_error("animation broke");
    }());
    Frame();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::ERROR, "animation broke"));
    manager->RunNow(Span("after", 1));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start after", "end after"}));
    EXPECT_EQ(manager->coroutineQueueNow()->numActive(), 0u);
}

TEST_F(QueueCoroutineManagerTest, ClearStopsNamedQueuesAndStartsOverWithoutThem) {
    auto old = manager->GetCoroutineQueue("ChangeScene");
    old->Run(Span("switch", 3));
    old->Run(Span("waiting", 1));
    manager->RunNow(Span("now", 2));

    QueueCoroutineManager::Clear();
    for (int i = 0; i < 4; ++i) {
        Frame();
    }
    // The named queue's running task has no end and its waiting task no start, although four
    // frames exceed the three it needed. The immediate task went on to its end.
    EXPECT_EQ(log, (std::vector<std::string>{"start switch", "start now", "end now"}));
    auto fresh = manager->GetCoroutineQueue("ChangeScene", 3);
    EXPECT_NE(fresh, old);
    // A name still known would have kept its bound of 1, so the 3 shows that the clear forgot it.
    EXPECT_EQ(fresh->maxActive(), 3u);
}

TEST_F(QueueCoroutineManagerTest, GameCoroutineRunnerAnnouncesItselfWhenItStarts) {
    // Capturing begins after the fixture's first frame, so the message must come from the runner
    // added below.
    engine::LogCapture logs;
    auto* object = engine::SceneObject::Create("Other");
    object->AddComponent<GameCoroutineRunner>();
    Frame();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::INFO, "Init gameCoroutine monoBehaviour"));
}

}  // namespace
