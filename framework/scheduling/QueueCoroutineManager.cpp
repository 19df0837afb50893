/*
 * Runs tasks through bounded queues and drives countdowns stored by name, all behind the one
 * manager that woke first. RunNow feeds a queue whose tasks live on the manager itself, while
 * named queues start theirs on the CoroutineRunner component, so Clear can stop the named work and
 * leave countdowns and immediate tasks alone. A countdown is a task that polls a Timer frame by
 * frame; its entry in timers_ carries a serial, which tells a late handle from a newer countdown
 * of the same name. Awake must run before the queues can be used.
 */
#include "framework/scheduling/QueueCoroutineManager.hpp"

#include <boost/core/demangle.hpp>

#include <exception>
#include <utility>
#include <vector>

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneManager.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "framework/text/AbstractText.hpp"

namespace {

// Callbacks of a countdown belong to the screens; their failures must not end the countdown's host.
template <class F, class... Args>
void CallGuarded(const std::string& name, const char* what, const F& callback, Args... args) {
    // The callbacks are optional, and calling an empty std::function would throw.
    if (!callback) {
        return;
    }
    try {
        callback(args...);
    } catch (const std::exception& e) {
        engine::Log::Error(fmt::format("Countdown '{}' {} failed: {}", name, what, e.what()));
    } catch (...) {
        engine::Log::Error(fmt::format("Countdown '{}' {} failed with an unknown error", name, what));
    }
}

bool IsShown(AbstractText* text) {
    return text && text->gameObject() && text->gameObject()->activeInHierarchy();
}

// Runs until the time is up or the text is no longer shown; onEnd is called only when the text is
// still shown at that point. The text is fetched from its reference again after each wait, because
// its screen may be destroyed while the task is suspended.
engine::Task TextCountdown(std::string name, int64_t timeLeft, engine::Ref<AbstractText> text, bool hasText,
                           std::function<void()> onEnd, std::function<void(int64_t)> onUpdate,
                           Timer::TIMER_FORMAT format) {
    Timer timer(timeLeft, format);
    std::string lastShown;
    if (hasText && text && !IsShown(text.Get())) {
        // A text shown in this frame may still be activated by its screen before the frame ends.
        co_await engine::EndOfFrame{};
    }
    for (;;) {
        const bool counting = timer.OnUpdate();
        AbstractText* shown = text.Get();
        const bool active = IsShown(shown);
        // Past this check shown can't be null, since IsShown is false for a null text, so the code
        // below uses it without a test.
        if (!counting || !active) {
            if (shown) {
                shown->SetText("");
            }
            if (active) {
                CallGuarded(name, "end action", onEnd);
            }
            co_return;
        }
        // The text moves once a second; the label is only touched when it changes.
        if (timer.timerText() != lastShown) {
            lastShown = timer.timerText();
            shown->SetText(lastShown);
        }
        // Called after the last use of this frame's text, because the callback may destroy it; the
        // next round fetches it again.
        CallGuarded(name, "update action", onUpdate, timer.GetDetailTimeLeft());
        co_await engine::EndOfFrame{};
    }
}

bool IsActive(const engine::Ref<engine::SceneObject>& object) {
    return object && object->activeInHierarchy();
}

engine::Task ObjectCountdown(std::string name, int64_t timeLeft, engine::Ref<engine::SceneObject> object,
                             std::function<void()> onEnd) {
    Timer timer(timeLeft, Timer::TIMER_FORMAT::DEFAULT);
    while (timer.OnUpdate() && IsActive(object)) {
        co_await engine::NextFrame{};
    }
    // Both ways out of the loop meet here: time up with the object active calls onEnd, while an
    // object gone or inactive ends the countdown silently.
    if (IsActive(object)) {
        CallGuarded(name, "end action", onEnd);
    }
}

}  // namespace

QueueCoroutineManager::~QueueCoroutineManager() {
    // Repeats the check in OnDestroy, so the static pointer can't dangle if the manager is
    // destroyed without that call.
    if (Instance == this) {
        Instance = nullptr;
    }
}

void QueueCoroutineManager::Awake() {
    // A later manager returns with no hosts and no immediate queue, and IsActiveInstance then
    // turns its calls away.
    if (Instance) {
        return;
    }
    Instance = this;
    engine::SceneManager::DontDestroyOnLoad(gameObject());
    // The hosts are expected beside the manager; add them when the object lacks them.
    coroutineRunner_ = GetComponent<CoroutineRunner>();
    if (!coroutineRunner_) {
        coroutineRunner_ = gameObject()->AddComponent<CoroutineRunner>();
    }
    gameCoroutineRunner_ = GetComponent<GameCoroutineRunner>();
    if (!gameCoroutineRunner_) {
        gameCoroutineRunner_ = gameObject()->AddComponent<GameCoroutineRunner>();
    }
    queueCache_.clear();
    timers_.clear();
    // Called here for the immediate queue it creates; without one, RunNow drops its tasks.
    ClearCoroutineNowAction();
}

void QueueCoroutineManager::OnDestroy() {
    // Only the real instance lets go; a duplicate being destroyed must not clear it.
    if (Instance == this) {
        Instance = nullptr;
    }
}

bool QueueCoroutineManager::IsActiveInstance(const char* operation) const {
    if (Instance == this) {
        return true;
    }
    engine::Log::Error(fmt::format("QueueCoroutineManager.{} called on an inactive duplicate on '{}'",
                                   operation, gameObject() ? gameObject()->name() : std::string("?")));
    return false;
}

void QueueCoroutineManager::RunNow(engine::Task task) {
    if (!IsActiveInstance("RunNow") || !coroutineQueueNow_) {
        return;
    }
    coroutineQueueNow_->Run(std::move(task));
}

void QueueCoroutineManager::Run(std::string_view kind, engine::Task task) {
    // Asks for the default bound of 1, but a queue first created with maxActive 3 keeps 3, and
    // tasks under its name may then overlap.
    if (auto queue = GetCoroutineQueue(kind)) {
        queue->Run(std::move(task));
    }
}

std::shared_ptr<CoroutineQueue> QueueCoroutineManager::GetCoroutineQueue(std::string_view name,
                                                                         uint32_t maxActive) {
    if (!IsActiveInstance("GetCoroutineQueue")) {
        return nullptr;
    }
    if (auto found = queueCache_.find(name); found != queueCache_.end()) {
        return found->second;
    }
    // The host is looked up at each start, since a queue held by a caller can outlive it. The
    // empty handle returned then makes the queue log and drop the task.
    auto starter = [runner = coroutineRunner_](engine::Task task) -> engine::TaskHandle {
        if (CoroutineRunner* host = runner.Get()) {
            return host->StartTask(std::move(task));
        }
        return {};
    };
    // Built before it is cached, so a maxActive of 0 throws without leaving an entry under the
    // name.
    auto queue = std::make_shared<CoroutineQueue>(maxActive, std::move(starter), &engine::Tasks::Stop);
    queueCache_.emplace(std::string(name), queue);
    return queue;
}

void QueueCoroutineManager::ClearCoroutineNowAction() {
    if (coroutineQueueNow_) {
        coroutineQueueNow_->Clear();
    }
    // These tasks run on the manager, not on the CoroutineRunner, which keeps them out of reach of
    // StopAllTasks in Clear.
    auto starter = [self =
                        engine::Ref<QueueCoroutineManager>(this)](engine::Task task) -> engine::TaskHandle {
        if (QueueCoroutineManager* host = self.Get()) {
            return host->StartTask(std::move(task));
        }
        return {};
    };
    coroutineQueueNow_ =
        std::make_shared<CoroutineQueue>(COROUTINE_NOW_MAX_ACTIVE, std::move(starter), &engine::Tasks::Stop);
}

void QueueCoroutineManager::Clear() {
    QueueCoroutineManager* manager = Instance;
    if (!manager) {
        return;
    }
    // Stopped runners give their slots back without starting the next task, so no waiting task
    // slips in before the queues are cleared below.
    if (CoroutineRunner* runner = manager->coroutineRunner()) {
        runner->StopAllTasks();
    }
    // Moved out first, so code that asks for a queue while tasks are being stopped gets a new one
    // and doesn't disturb the loop. A queue pointer fetched earlier is no longer in the cache;
    // fetch it again by name, or its tasks may overlap with those of the new queue.
    auto queues = std::move(manager->queueCache_);
    manager->queueCache_.clear();
    for (auto& [name, queue] : queues) {
        queue->Clear();
    }
}

uint64_t QueueCoroutineManager::ReplaceTimer(const std::string& name) {
    const uint64_t serial = nextTimerSerial_++;
    auto& entry = timers_[name];
    const engine::TaskHandle previous = std::exchange(entry.handle, {});
    entry.serial = serial;
    // Stopped last, with the entry no longer used afterwards: ending the task may run code that
    // erases this name or starts it again.
    previous.Stop();
    return serial;
}

void QueueCoroutineManager::RecordTimer(const std::string& name, uint64_t serial, engine::TaskHandle handle) {
    // The countdown's first step may itself have restarted or cleared this name.
    auto found = timers_.find(name);
    // For example, a countdown started with serial 5 restarts its own name from onUpdate, which
    // stores serial 6. Back in the outer call, 5 doesn't match 6, and the newer handle stays in
    // place.
    if (found != timers_.end() && found->second.serial == serial) {
        found->second.handle = std::move(handle);
    }
}

void QueueCoroutineManager::RunTimer(const std::string& name, int64_t timeLeft, AbstractText* text,
                                     std::function<void()> onEnd, std::function<void(int64_t)> onUpdate,
                                     Timer::TIMER_FORMAT format) {
    if (!IsActiveInstance("RunTimer")) {
        return;
    }
    const uint64_t serial = ReplaceTimer(name);
    // The old countdown is already stopped by now, so a time of 0 or less also serves to end it;
    // onEnd is not called.
    if (timeLeft <= 0) {
        if (text) {
            text->SetText("");
        }
        return;
    }
    auto handle = StartTask(TextCountdown(name, timeLeft, engine::Ref<AbstractText>(text), text != nullptr,
                                          std::move(onEnd), std::move(onUpdate), format));
    RecordTimer(name, serial, std::move(handle));
}

void QueueCoroutineManager::RunTimer(const std::string& name, int64_t timeLeft, engine::SceneObject* object,
                                     std::function<void()> onEnd) {
    if (!IsActiveInstance("RunTimer")) {
        return;
    }
    const uint64_t serial = ReplaceTimer(name);
    if (timeLeft <= 0) {
        return;
    }
    auto handle = StartTask(
        ObjectCountdown(name, timeLeft, engine::Ref<engine::SceneObject>(object), std::move(onEnd)));
    RecordTimer(name, serial, std::move(handle));
}

void QueueCoroutineManager::ClearTimer(std::string_view name) {
    auto found = timers_.find(name);
    if (found == timers_.end()) {
        return;
    }
    // Forgotten before stopping: the ending task's captures may run code that touches the table.
    const engine::TaskHandle handle = std::move(found->second.handle);
    timers_.erase(found);
    handle.Stop();
}

void QueueCoroutineManager::clearTimers(bool loading) {
    if (!loading) {
        return;
    }
    // Emptied before the stops for the same reason as in ClearTimer; here a change to the table
    // would also upset the loop.
    auto timers = std::move(timers_);
    timers_.clear();
    for (auto& [name, entry] : timers) {
        entry.handle.Stop();
    }
}

bool QueueCoroutineManager::IsTimerRunning(std::string_view name) const {
    auto found = timers_.find(name);
    // An entry stays after its countdown has ended, so finding the name is not enough and the
    // handle is asked too.
    return found != timers_.end() && found->second.handle.IsRunning();
}

std::string QueueCoroutineManager::DemangledName(const std::type_info& type) {
    return boost::core::demangle(type.name());
}
