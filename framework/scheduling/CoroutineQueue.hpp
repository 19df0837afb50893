#pragma once
// Runs tasks with a bound on how many run at once; the rest wait in arrival order.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/runtime/Task.hpp"

class CoroutineQueue {
public:
    // Starts a task (usually on a host component) and returns its handle.
    using Starter = std::function<engine::TaskHandle(engine::Task)>;
    // Stops a handle that the starter returned.
    using Stopper = std::function<void(const engine::TaskHandle&)>;

    // maxActive 0 and a missing starter throw std::invalid_argument.
    CoroutineQueue(uint32_t maxActive, Starter coroutineStarter, Stopper coroutineStoper = nullptr);
    // Drops the waiting tasks and lets the running ones go on unbounded (their host's life still ends them).
    ~CoroutineQueue();
    CoroutineQueue(const CoroutineQueue&) = delete;
    CoroutineQueue& operator=(const CoroutineQueue&) = delete;

    // Starts the task now when a slot is free (its first step runs inside this call), else it waits.
    // A task that ends, fails or is stopped gives its slot back; one that ends or fails starts the next.
    void Run(engine::Task task);
    // Stops the running tasks through the stopper (when there is one), drops the waiting ones and
    // forgets all handles; the queue then starts over empty.
    void Clear();

    uint32_t maxActive() const;
    uint32_t numActive() const;
    size_t waitingCount() const;
    // Running tasks whose handle is recorded.
    size_t runningCount() const;

    struct State;

private:
    std::shared_ptr<State> state_;
};
