#pragma once
// Deferred actions by key: actions wait in a key's queue until someone runs it; a key can also be told
// to run the next actions at once (a wait count), for when the runner came before the actions.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class QueueActionManager {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view END_GAME = "END_GAME";
    static constexpr std::string_view TOURNAMENT_LOBBY = "TOURNAMENT_LOBBY";

    // Runs the action at once when the key has a wait count (lowering a count above 0), else queues it.
    static void AddActionToQueue(std::string_view key, Action action);
    // Runs, in order, as many actions as the key's queue held when called; false when there were none.
    static bool ExecuteActionQueue(std::string_view key);
    // ExecuteActionQueue; when it ran nothing, gives the key the wait count. Returns what it ran.
    static bool ExecuteActionQueueOrWaitAction(std::string_view key, int count);
    // Lowers a count above 0 by one; true whenever the key has a count (also 0).
    static bool DecrementWaitAction(std::string_view key);
    static bool IsEmptyActionQueue(std::string_view key);
    static void ClearWaitAction(std::string_view key);
    // Empties the key's queue and removes its count.
    static void ClearActionQueue(std::string_view key);
    static void ClearAllActionQueue();

private:
    static std::map<std::string, std::deque<Action>, std::less<>>& actionQueue();
    static std::map<std::string, int, std::less<>>& waitActionQueue();
    static void RunGuarded(std::string_view key, const Action& action);
};
