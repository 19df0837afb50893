#pragma once
// Frame-stepped work as C++20 coroutines. A task's first step runs inside Start; afterwards the
// frame loop resumes it after what it awaits: the next frame, the end of the frame, some seconds,
// a condition, or another task (which then runs inline as part of it).
//
// g++ 12 destroys a lambda temporary written inside a co_await expression twice. A condition that
// captures anything with a destructor (a shared_ptr, a string) must be named before it is awaited:
//     engine::WaitUntil until{[request] { return request->isDone(); }};
//     co_await until;
// Writing `co_await engine::WaitUntil{[&] { ... }}` is only safe when every capture is a reference or
// a plain value.
#include "engine/runtime/Object.hpp"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

class Component;

enum class WaitKind { NONE, NEXT_FRAME, END_OF_FRAME, SECONDS, SECONDS_REALTIME, CONDITION, FIXED_UPDATE };

// What the scheduler knows of one running task tree.
struct TaskState {
    uint64_t id = 0;
    std::coroutine_handle<> root;
    std::coroutine_handle<> resumePoint;
    WaitKind wait = WaitKind::NONE;
    double wakeTime = 0.0;
    std::function<bool()> condition;
    bool running = false;
    bool done = false;
    bool stopped = false;
    bool hasHost = false;
    Ref<Component> host;
    std::string hostName;
};

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        TaskState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Task get_return_object() { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            if (handle_) {
                handle_.destroy();
            }
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() {
        if (handle_) {
            handle_.destroy();
        }
    }

    bool valid() const { return static_cast<bool>(handle_); }

    // Awaiting a task runs it inline: the awaiting task goes on when it ends, in the same step.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        handle_.promise().state = parent.promise().state;
        handle_.promise().continuation = parent;
        return handle_;
    }
    void await_resume() {
        if (handle_ && handle_.promise().exception) {
            std::rethrow_exception(handle_.promise().exception);
        }
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Task(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// A handle to a started task; empty when the task could not start.
class TaskHandle {
public:
    TaskHandle() = default;
    explicit TaskHandle(std::weak_ptr<TaskState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    void Stop() const;
    bool operator==(const TaskHandle& other) const {
        return !state_.owner_before(other.state_) && !other.state_.owner_before(state_);
    }
    explicit operator bool() const { return IsRunning(); }
    const std::weak_ptr<TaskState>& state() const { return state_; }

private:
    std::weak_ptr<TaskState> state_;
};

// Awaitables.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes after the next fixed step's FixedUpdate and physics (several may run in one frame, or none).
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Game-time seconds (frame time); resumes in the first frame at or past the target.
struct WaitSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Real-time seconds, read from the clock at each check.
struct WaitSecondsRealtime {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}
};

// Checked once a frame from the next frame on; resumes when it holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h);
    void await_resume() const noexcept {}
};

class Tasks {
public:
    // Starts a task without a host component: it runs until it ends or is stopped.
    static TaskHandle Start(Task task);
    // Starts a task hosted on a component (see Component::StartTask).
    static TaskHandle Start(Task task, Component* host);
    static void Stop(const TaskHandle& handle);

    // Frame loop stages.
    static void ResumeFrameTasks();
    static void ResumeEndOfFrameTasks();
    static void ResumeFixedUpdateTasks();
    // Stops every task (scene-independent shutdown and tests).
    static void StopAll();
    static size_t RunningCount();
};

}  // namespace engine
