/*
 * Keeps two process-wide tables by key, one of waiting actions and one of wait counts. An added
 * action runs at once when its key has a count, and otherwise waits until ExecuteActionQueue
 * drains the queue. ExecuteActionQueueOrWaitAction links the two: when it finds nothing to run it
 * leaves a count, so later actions skip the queue. The tables have no lock, so all calls must come
 * from one thread.
 */
#include "framework/scheduling/QueueActionManager.hpp"

#include <exception>
#include <utility>

#include "engine/log/Log.hpp"

std::map<std::string, std::deque<QueueActionManager::Action>, std::less<>>&
QueueActionManager::actionQueue() {
    // Built on first use, so callers that run during static initialization also find it ready.
    static std::map<std::string, std::deque<Action>, std::less<>> table;
    return table;
}

std::map<std::string, int, std::less<>>& QueueActionManager::waitActionQueue() {
    static std::map<std::string, int, std::less<>> table;
    return table;
}

void QueueActionManager::RunGuarded(std::string_view key, const Action& action) {
    if (!action) {
        return;
    }
    try {
        action();
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Queued action '{}' failed: {}", key, e.what()));
    } catch (...) {
        engine::Log::Error(fmt::format("Queued action '{}' failed with an unknown error", key));
    }
}

void QueueActionManager::AddActionToQueue(std::string_view key, Action action) {
    auto& queues = actionQueue();
    auto found = queues.find(key);
    if (found == queues.end()) {
        found = queues.emplace(std::string(key), std::deque<Action>{}).first;
    }
    // The count is lowered before the action runs, so an action that adds another sees the new
    // value. A count of 1 drops to 0 here and stays in the table, so following actions still run
    // at once until the count is cleared.
    if (DecrementWaitAction(key)) {
        RunGuarded(key, action);
        return;
    }
    found->second.push_back(std::move(action));
}

bool QueueActionManager::ExecuteActionQueue(std::string_view key) {
    auto found = actionQueue().find(key);
    if (found == actionQueue().end() || found->second.empty()) {
        return false;
    }
    // Actions queued while these run wait for the next call.
    size_t remaining = found->second.size();
    while (remaining-- > 0) {
        // Looked up each time: an action may clear the tables.
        found = actionQueue().find(key);
        if (found == actionQueue().end() || found->second.empty()) {
            break;
        }
        // Taken out of the queue before it runs, so the action can add to or clear this queue
        // without destroying itself.
        Action action = std::move(found->second.front());
        found->second.pop_front();
        RunGuarded(key, action);
    }
    return true;
}

bool QueueActionManager::ExecuteActionQueueOrWaitAction(std::string_view key, int count) {
    if (ExecuteActionQueue(key)) {
        return true;
    }
    auto& waits = waitActionQueue();
    if (auto found = waits.find(key); found != waits.end()) {
        // The new count replaces the old one: 2 left and a call with 3 gives 3, not 5.
        found->second = count;
    } else {
        waits.emplace(std::string(key), count);
    }
    return false;
}

bool QueueActionManager::DecrementWaitAction(std::string_view key) {
    auto& waits = waitActionQueue();
    auto found = waits.find(key);
    if (found == waits.end()) {
        return false;
    }
    if (found->second > 0) {
        --found->second;
    }
    return true;
}

bool QueueActionManager::IsEmptyActionQueue(std::string_view key) {
    auto found = actionQueue().find(key);
    return found == actionQueue().end() || found->second.empty();
}

void QueueActionManager::ClearWaitAction(std::string_view key) {
    if (auto found = waitActionQueue().find(key); found != waitActionQueue().end()) {
        waitActionQueue().erase(found);
    }
}

void QueueActionManager::ClearActionQueue(std::string_view key) {
    if (auto found = actionQueue().find(key); found != actionQueue().end()) {
        found->second.clear();
    }
    ClearWaitAction(key);
}

void QueueActionManager::ClearAllActionQueue() {
    actionQueue().clear();
    waitActionQueue().clear();
}
