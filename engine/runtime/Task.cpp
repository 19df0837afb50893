/*
 * Runs coroutines as cooperative tasks. Start runs a task until its first wait; an awaiter then
 * parks it on one of three waiter lists, and the matching Resume call steps it again. The live map
 * holds a task's state until Finish destroys its coroutine and removes the entry. Waiter lists may
 * still hold finished or stopped tasks, which the next pass skips. The scheduler has no lock, so
 * tasks are started, stopped and resumed on one thread.
 */
#include "engine/runtime/Task.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/Component.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/runtime/Time.hpp"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace engine {
namespace {

struct Scheduler {
    uint64_t nextId = 1;
    std::unordered_map<uint64_t, std::shared_ptr<TaskState>> live;
    std::vector<std::shared_ptr<TaskState>> frameWaiters;
    std::vector<std::shared_ptr<TaskState>> endOfFrameWaiters;
    std::vector<std::shared_ptr<TaskState>> fixedWaiters;
    std::vector<std::shared_ptr<TaskState>> scratch;
};

Scheduler& S() {
    static Scheduler scheduler;
    return scheduler;
}

// The handle is cleared before destroy, so destructors of the coroutine's locals that come back
// here find nothing to destroy twice. The resume point may lie in the same frame, so it goes too.
void DestroyRoot(TaskState& state) {
    if (state.root) {
        auto root = std::exchange(state.root, {});
        state.resumePoint = {};
        root.destroy();
    }
}

void Finish(const std::shared_ptr<TaskState>& state) {
    // Marked done first, so a Stop call made by a destructor during the teardown returns early.
    state->done = true;
    state->wait = WaitKind::NONE;
    state->condition = nullptr;
    DestroyRoot(*state);
    S().live.erase(state->id);
}

// Deactivating the host's object ends its tasks; they are not paused and do not resume on
// reactivation. The hasHost flag tells a task started without a host from one whose host has gone.
bool HostGone(const TaskState& state) {
    if (!state.hasHost) {
        return false;
    }
    Component* host = state.host.Get();
    return host == nullptr || host->gameObject() == nullptr || !host->gameObject()->activeInHierarchy();
}

// Resumes one task at its suspension point and settles what follows from that step.
void Step(const std::shared_ptr<TaskState>& state) {
    if (state->stopped || state->done) {
        return;
    }
    if (HostGone(*state)) {
        state->stopped = true;
        Finish(state);
        return;
    }
    state->wait = WaitKind::NONE;
    // While this is set, Stop only marks the task, because a coroutine must not be destroyed while
    // it executes. The check after the resume then finishes it.
    state->running = true;
    state->resumePoint.resume();
    state->running = false;

    // The resume point may belong to a nested task, so completion and the stored exception are
    // read from the root. The error is logged before Finish destroys the promise.
    auto rootHandle = Task::Handle::from_address(state->root.address());
    if (state->stopped) {
        Finish(state);
        return;
    }
    if (rootHandle.done()) {
        if (auto error = rootHandle.promise().exception) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& e) {
                Log::Error(fmt::format("Task{}{} failed: {}", state->hostName.empty() ? "" : " on ",
                                       state->hostName, e.what()));
            } catch (...) {
                Log::Error(fmt::format("Task{}{} failed with an unknown error",
                                       state->hostName.empty() ? "" : " on ", state->hostName));
            }
        }
        Finish(state);
    }
}

// Turns the promise's raw pointer into a shared one; null once the task has left the live map.
std::shared_ptr<TaskState> Shared(TaskState* state) {
    auto it = S().live.find(state->id);
    return it == S().live.end() ? nullptr : it->second;
}

void Park(Task::Handle h, WaitKind kind) {
    TaskState* state = h.promise().state;
    state->resumePoint = h;
    state->wait = kind;
    if (auto shared = Shared(state)) {
        // Timed and conditional waits share the frame list and are polled there on each pass.
        auto& list = kind == WaitKind::END_OF_FRAME   ? S().endOfFrameWaiters
                     : kind == WaitKind::FIXED_UPDATE ? S().fixedWaiters
                                                      : S().frameWaiters;
        list.push_back(shared);
    }
}

// The first three kinds need no test, as their lists are resumed only at the right moment. A wait
// of 2 seconds begun at time 5 is ready on the first pass at 7 or later.
bool Ready(TaskState& state) {
    switch (state.wait) {
        case WaitKind::NEXT_FRAME:
        case WaitKind::END_OF_FRAME:
        case WaitKind::FIXED_UPDATE:
            return true;
        case WaitKind::SECONDS:
            return Time::time() >= state.wakeTime;
        case WaitKind::SECONDS_REALTIME:
            return Time::realtimeSinceStartup() >= state.wakeTime;
        case WaitKind::CONDITION:
            return state.condition && state.condition();
        default:
            return false;
    }
}

void ResumeList(std::vector<std::shared_ptr<TaskState>>& waiters) {
    auto& batch = S().scratch;
    batch.clear();
    // After the swap, a task that parks again lands in the emptied list and waits for the next
    // pass instead of running twice in this one. Calls must not nest, as they share the scratch
    // list.
    batch.swap(waiters);
    for (size_t i = 0; i < batch.size(); ++i) {
        const auto state = batch[i];
        if (state->stopped || state->done) {
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(*state);
        } catch (const std::exception& e) {
            Log::Error(fmt::format("Task wait condition failed: {}", e.what()));
            state->stopped = true;
            Finish(state);
            continue;
        }
        // A task whose host is gone goes to Step even if it isn't ready, so it ends now and not at
        // its wake time.
        if (ready || HostGone(*state)) {
            Step(state);
        } else {
            waiters.push_back(state);
        }
    }
    batch.clear();
}

}  // namespace

// A finished nested task passes control straight to the coroutine awaiting it. With none waiting,
// the no-op handle returns control to the resume call in Step.
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    if (auto next = h.promise().continuation) {
        return next;
    }
    return std::noop_coroutine();
}

void NextFrame::await_suspend(Task::Handle h) const {
    Park(h, WaitKind::NEXT_FRAME);
}
void EndOfFrame::await_suspend(Task::Handle h) const {
    Park(h, WaitKind::END_OF_FRAME);
}

void WaitForFixedUpdate::await_suspend(Task::Handle h) const {
    Park(h, WaitKind::FIXED_UPDATE);
}

void WaitSeconds::await_suspend(Task::Handle h) const {
    h.promise().state->wakeTime = Time::time() + seconds;
    Park(h, WaitKind::SECONDS);
}

void WaitSecondsRealtime::await_suspend(Task::Handle h) const {
    h.promise().state->wakeTime = Time::realtimeSinceStartup() + seconds;
    Park(h, WaitKind::SECONDS_REALTIME);
}

void WaitUntil::await_suspend(Task::Handle h) {
    // The condition moves into the task state, where Ready tests it until it returns true.
    h.promise().state->condition = std::move(condition);
    Park(h, WaitKind::CONDITION);
}

// True for a suspended task as well; false as soon as a stop is requested, even if the task is
// still in its current step.
bool TaskHandle::IsRunning() const {
    auto state = state_.lock();
    return state && !state->done && !state->stopped;
}

void TaskHandle::Stop() const {
    Tasks::Stop(*this);
}

TaskHandle Tasks::Start(Task task) {
    return Start(std::move(task), nullptr);
}

TaskHandle Tasks::Start(Task task, Component* host) {
    if (!task.valid()) {
        return {};
    }
    auto state = std::make_shared<TaskState>();
    state->id = S().nextId++;
    if (host) {
        state->hasHost = true;
        state->host = host;
        // The name is copied now because the host may be gone when an error is logged.
        state->hostName =
            host->gameObject() ? host->gameObject()->name() + " " + host->TypeName() : host->TypeName();
    }
    auto handle = task.Release();
    handle.promise().state = state.get();
    state->root = handle;
    state->resumePoint = handle;
    // Park looks the task up in the live map and through the promise's state, so both must be set
    // before the first step. That step runs inside Start, so the returned handle may already be
    // finished.
    S().live.emplace(state->id, state);
    Step(state);
    return TaskHandle(state);
}

void Tasks::Stop(const TaskHandle& handle) {
    auto state = handle.state().lock();
    if (!state || state->done || state->stopped) {
        return;
    }
    state->stopped = true;
    if (!state->running) {
        Finish(state);
    }
}

void Tasks::ResumeFrameTasks() {
    ResumeList(S().frameWaiters);
}
void Tasks::ResumeEndOfFrameTasks() {
    ResumeList(S().endOfFrameWaiters);
}
void Tasks::ResumeFixedUpdateTasks() {
    ResumeList(S().fixedWaiters);
}

void Tasks::StopAll() {
    // Stop erases entries from the live map, so the loop needs its own list.
    std::vector<std::shared_ptr<TaskState>> all;
    for (auto& [id, state] : S().live) {
        all.push_back(state);
    }
    for (auto& state : all) {
        Stop(TaskHandle(state));
    }
    S().frameWaiters.clear();
    S().endOfFrameWaiters.clear();
    S().fixedWaiters.clear();
}

size_t Tasks::RunningCount() {
    return S().live.size();
}

}  // namespace engine
