/*
 * Checks the action queues that are kept by key in static state. An action normally waits until
 * its queue is executed, but runs at once while a wait count exists for its key. Since the queues
 * outlive a test, the fixture empties all of them before and after each one. Record builds actions
 * that append a name to ran, from which the tests read order and number of runs.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.hpp"
#include "framework/scheduling/QueueActionManager.hpp"

namespace {

class QueueActionManagerTest : public ::testing::Test {
protected:
    void SetUp() override { QueueActionManager::ClearAllActionQueue(); }
    void TearDown() override { QueueActionManager::ClearAllActionQueue(); }
    QueueActionManager::Action Record(std::string name) {
        // The action holds the fixture's address, so one left in a static queue would dangle after
        // the test; the clear in TearDown drops it.
        return [this, name] { ran.push_back(name); };
    }
    std::vector<std::string> ran;
};

constexpr std::string_view KEY = QueueActionManager::END_GAME;

TEST_F(QueueActionManagerTest, ActionsWaitAndRunInOrderOnce) {
    QueueActionManager::AddActionToQueue(KEY, Record("a"));
    QueueActionManager::AddActionToQueue(KEY, Record("b"));
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(QueueActionManager::IsEmptyActionQueue(KEY));
    // Filling one key leaves the others empty.
    EXPECT_TRUE(QueueActionManager::IsEmptyActionQueue(QueueActionManager::TOURNAMENT_LOBBY));

    EXPECT_TRUE(QueueActionManager::ExecuteActionQueue(KEY));
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    // The result tells whether there was anything to run: true for the first call, false once the
    // queue has been used up.
    EXPECT_FALSE(QueueActionManager::ExecuteActionQueue(KEY));
    EXPECT_TRUE(QueueActionManager::IsEmptyActionQueue(KEY));
}

TEST_F(QueueActionManagerTest, ActionsQueuedWhileRunningWaitForTheNextCall) {
    QueueActionManager::AddActionToQueue(KEY, [this] {
        ran.push_back("a");
        // An action added during a pass is kept for the next one. Otherwise an action that queues
        // itself again would keep the pass from ending.
        QueueActionManager::AddActionToQueue(KEY, Record("late"));
    });
    EXPECT_TRUE(QueueActionManager::ExecuteActionQueue(KEY));
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(QueueActionManager::ExecuteActionQueue(KEY));
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "late"}));
}

TEST_F(QueueActionManagerTest, WaitCountMakesLaterActionsRunAtOnceUntilCleared) {
    // The queue is empty, so the call returns false and leaves a wait count of 1. The next action
    // runs as it is added and brings the count to 0.
    EXPECT_FALSE(QueueActionManager::ExecuteActionQueueOrWaitAction(KEY, 1));
    QueueActionManager::AddActionToQueue(KEY, Record("a"));
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
    // A count that reached 0 still counts as waiting.
    QueueActionManager::AddActionToQueue(KEY, Record("b"));
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));

    // Reaching 0 is not enough to make actions wait again; removing the count is.
    QueueActionManager::ClearWaitAction(KEY);
    QueueActionManager::AddActionToQueue(KEY, Record("c"));
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    // This time c is waiting, so the same call runs it and returns true.
    EXPECT_TRUE(QueueActionManager::ExecuteActionQueueOrWaitAction(KEY, 1));
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(QueueActionManagerTest, ClearActionQueueDropsActionsAndCount) {
    QueueActionManager::AddActionToQueue(KEY, Record("a"));
    QueueActionManager::ClearActionQueue(KEY);
    EXPECT_FALSE(QueueActionManager::ExecuteActionQueue(KEY));
    // This sets a count on an empty queue. If the clear left it in place, b would run as soon as
    // it is added.
    QueueActionManager::ExecuteActionQueueOrWaitAction(KEY, 2);
    QueueActionManager::ClearActionQueue(KEY);
    QueueActionManager::AddActionToQueue(KEY, Record("b"));
    EXPECT_TRUE(ran.empty());
}

TEST_F(QueueActionManagerTest, FailingActionIsLoggedAndTheRestRun) {
    engine::LogCapture logs;
    QueueActionManager::AddActionToQueue(KEY, [] { throw std::runtime_error("action broke"); });
    QueueActionManager::AddActionToQueue(KEY, Record("b"));
    // An exception ends only the action that threw it; the pass goes on and still reports true.
    EXPECT_TRUE(QueueActionManager::ExecuteActionQueue(KEY));
    EXPECT_EQ(ran, (std::vector<std::string>{"b"}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::ERROR, "action broke"));
}

TEST_F(QueueActionManagerTest, ActionMayClearEverythingWhileTheQueueRuns) {
    // The queue is emptied while it is being run. The pass must cope with that and also give up
    // the actions it has not reached yet.
    QueueActionManager::AddActionToQueue(KEY, [] { QueueActionManager::ClearAllActionQueue(); });
    QueueActionManager::AddActionToQueue(KEY, Record("dropped"));
    EXPECT_TRUE(QueueActionManager::ExecuteActionQueue(KEY));
    EXPECT_TRUE(ran.empty());
}

}  // namespace
