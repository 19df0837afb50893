#include "framework/scheduling/CoroutineQueue.hpp"

#include <deque>
#include <exception>
#include <stdexcept>
#include <unordered_map>
#include <utility>

#include "engine/log/Log.hpp"

struct CoroutineQueue::State {
    uint32_t maxActive = 1;
    uint32_t numActive = 0;
    Starter coroutineStarter;
    Stopper coroutineStoper;
    std::deque<engine::Task> queue;
    std::unordered_map<uint64_t, engine::TaskHandle> lastRoutines;
    uint64_t nextId = 1;
    // Bumped by Clear: runners of an earlier generation no longer count against this queue.
    uint64_t generation = 0;
    uint64_t startedRunners = 0;
    bool pumping = false;
};

namespace {

using State = CoroutineQueue::State;

void Pump(const std::shared_ptr<State>& state);

// Holds one slot for the life of a runner; whatever way the runner ends, the slot comes back.
class Slot {
public:
    explicit Slot(std::shared_ptr<State> state, uint64_t id)
        : state_(std::move(state)), id_(id), generation_(state_->generation) {
        ++state_->numActive;
        ++state_->startedRunners;
    }
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;
    // Reached without Release only when the runner was stopped: the waiting tasks then wait for the
    // next Run, since the host that stopped it may not take new tasks now.
    ~Slot() { Release(false); }

    void Release(bool startNext) {
        if (released_) {
            return;
        }
        released_ = true;
        if (state_->generation != generation_) {
            return;
        }
        state_->lastRoutines.erase(id_);
        --state_->numActive;
        if (startNext) {
            Pump(state_);
        }
    }

private:
    std::shared_ptr<State> state_;
    uint64_t id_;
    uint64_t generation_;
    bool released_ = false;
};

engine::Task RunQueued(std::shared_ptr<State> state, uint64_t id, engine::Task task) {
    Slot slot(state, id);
    try {
        co_await task;
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Queued task failed: {}", e.what()));
    } catch (...) {
        engine::Log::Error("Queued task failed with an unknown error");
    }
    slot.Release(true);
}

void StartOne(const std::shared_ptr<State>& state, engine::Task task) {
    const uint64_t id = state->nextId++;
    const uint64_t startedBefore = state->startedRunners;
    engine::TaskHandle handle;
    try {
        handle = state->coroutineStarter(RunQueued(state, id, std::move(task)));
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Queued task couldn't be started: {}", e.what()));
        return;
    }
    if (state->startedRunners == startedBefore) {
        engine::Log::Warning("Queued task couldn't be started; it was dropped");
        return;
    }
    // A task that ended in its first step has already given its slot back.
    if (handle.IsRunning()) {
        state->lastRoutines.emplace(id, std::move(handle));
    }
}

// Starts waiting tasks while slots are free. Re-entered from a task's first step or end, it leaves
// the work to the outer call, so a chain of short tasks doesn't nest.
void Pump(const std::shared_ptr<State>& state) {
    if (state->pumping) {
        return;
    }
    state->pumping = true;
    while (state->numActive < state->maxActive && !state->queue.empty()) {
        engine::Task next = std::move(state->queue.front());
        state->queue.pop_front();
        StartOne(state, std::move(next));
    }
    state->pumping = false;
}

}  // namespace

CoroutineQueue::CoroutineQueue(uint32_t maxActive, Starter coroutineStarter, Stopper coroutineStoper)
    : state_(std::make_shared<State>()) {
    if (maxActive == 0) {
        throw std::invalid_argument("Must be at least one (maxActive)");
    }
    if (!coroutineStarter) {
        throw std::invalid_argument("A queue needs a coroutineStarter");
    }
    state_->maxActive = maxActive;
    state_->coroutineStarter = std::move(coroutineStarter);
    state_->coroutineStoper = std::move(coroutineStoper);
}

CoroutineQueue::~CoroutineQueue() {
    ++state_->generation;
    state_->queue.clear();
    state_->lastRoutines.clear();
    state_->numActive = 0;
}

void CoroutineQueue::Run(engine::Task task) {
    // Queued first, so tasks left waiting by a stopped runner keep their turn.
    state_->queue.push_back(std::move(task));
    Pump(state_);
}

void CoroutineQueue::Clear() {
    auto& state = *state_;
    ++state.generation;
    auto routines = std::move(state.lastRoutines);
    state.lastRoutines.clear();
    auto waiting = std::move(state.queue);
    state.queue.clear();
    state.numActive = 0;
    if (!state.coroutineStoper) {
        return;
    }
    // Copied: a stopper may clear or replace the queue that owns this state.
    const Stopper stopper = state.coroutineStoper;
    for (auto& [id, handle] : routines) {
        try {
            stopper(handle);
        } catch (const std::exception& e) {
            engine::Log::Error(fmt::format("Stopping a queued task failed: {}", e.what()));
        }
    }
}

uint32_t CoroutineQueue::maxActive() const {
    return state_->maxActive;
}
uint32_t CoroutineQueue::numActive() const {
    return state_->numActive;
}
size_t CoroutineQueue::waitingCount() const {
    return state_->queue.size();
}
size_t CoroutineQueue::runningCount() const {
    return state_->lastRoutines.size();
}
