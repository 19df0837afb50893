#pragma once
// The process-wide owner of the shared task queues and of the named countdowns.
//
// Queues: the immediate queue (30 at a time) for work nobody waits for, and named queues (one at a
// time unless asked otherwise). Run(kind, task) queues by kind: tasks of one kind never overlap. The
// kind is the caller's choice of name: a text, or a type via Run<T>(task), which uses T's type name.
//
// Countdowns: one per name in the whole process; a new RunTimer under a name replaces the old one.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/scheduling/CoroutineQueue.hpp"
#include "framework/scheduling/CoroutineRunner.hpp"
#include "framework/scheduling/GameCoroutineRunner.hpp"
#include "framework/text/Timer.hpp"

namespace engine {
class SceneObject;
}
class AbstractText;

class QueueCoroutineManager : public engine::Component {
public:
    static constexpr uint32_t COROUTINE_NOW_MAX_ACTIVE = 30;

    // The first manager to wake; it keeps its object across scene loads. Later ones stay inert.
    static inline QueueCoroutineManager* Instance = nullptr;

    ~QueueCoroutineManager() override;
    void Awake() override;
    void OnDestroy() override;

    // On the immediate queue.
    void RunNow(engine::Task task);
    // On the named queue `kind` (one at a time).
    void Run(std::string_view kind, engine::Task task);
    template <class Kind>
    void Run(engine::Task task) {
        Run(KindName<Kind>(), std::move(task));
    }
    void RunInQueue(std::string_view kind, engine::Task task) { Run(kind, std::move(task)); }
    template <class Kind>
    void RunInQueue(engine::Task task) {
        Run(KindName<Kind>(), std::move(task));
    }

    // The queue of that name, created with maxActive on first use (later values are ignored).
    // None on an inert manager; maxActive 0 on first use throws std::invalid_argument.
    std::shared_ptr<CoroutineQueue> GetCoroutineQueue(std::string_view name, uint32_t maxActive = 1);

    // A countdown shown in `text` once a frame. It ends when the time is up (text emptied, onEnd called)
    // or when the text is gone or its object inactive (text emptied, no onEnd). timeLeft <= 0 only
    // empties the text. onUpdate receives the remaining milliseconds every frame.
    void RunTimer(const std::string& name, int64_t timeLeft, AbstractText* text,
                  std::function<void()> onEnd = nullptr, std::function<void(int64_t)> onUpdate = nullptr,
                  Timer::TIMER_FORMAT format = Timer::TIMER_FORMAT::DEFAULT);
    // A countdown without text that lasts while `object` exists and is active; onEnd only when it is.
    void RunTimer(const std::string& name, int64_t timeLeft, engine::SceneObject* object,
                  std::function<void()> onEnd);
    // Stops and forgets the named countdown.
    void ClearTimer(std::string_view name);
    // With loading true, stops every named countdown and forgets all names.
    void clearTimers(bool loading);
    // Whether the named countdown is still counting.
    bool IsTimerRunning(std::string_view name) const;

    // Stops every task on the named-queue host and starts again with no named queues.
    static void Clear();
    // Replaces the immediate queue by a new, empty one.
    void ClearCoroutineNowAction();

    const std::shared_ptr<CoroutineQueue>& coroutineQueueNow() const { return coroutineQueueNow_; }
    CoroutineRunner* coroutineRunner() const { return coroutineRunner_.Get(); }
    GameCoroutineRunner* gameCoroutineRunner() const { return gameCoroutineRunner_.Get(); }

    template <class Kind>
    static const std::string& KindName() {
        static const std::string name = DemangledName(typeid(Kind));
        return name;
    }

private:
    struct TimerEntry {
        uint64_t serial = 0;
        engine::TaskHandle handle;
    };

    static std::string DemangledName(const std::type_info& type);
    bool IsActiveInstance(const char* operation) const;
    // Stops the countdown under the name and records a new entry; returns its serial.
    uint64_t ReplaceTimer(const std::string& name);
    void RecordTimer(const std::string& name, uint64_t serial, engine::TaskHandle handle);

    std::shared_ptr<CoroutineQueue> coroutineQueueNow_;
    std::map<std::string, std::shared_ptr<CoroutineQueue>, std::less<>> queueCache_;
    std::map<std::string, TimerEntry, std::less<>> timers_;
    engine::Ref<CoroutineRunner> coroutineRunner_;
    engine::Ref<GameCoroutineRunner> gameCoroutineRunner_;
    uint64_t nextTimerSerial_ = 1;
};
