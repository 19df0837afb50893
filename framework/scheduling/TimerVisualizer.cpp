/*
 * Shows a countdown on a label once a second, then runs an end action and destroys either the host
 * object or just this component. CreateTimerVisualizer fills in the state and starts the Countdown
 * task, which reads that state afresh on each round, so UpdateTime takes effect while it runs. The
 * number in run_ tells a finished countdown whether a newer one has taken over.
 */
#include "framework/scheduling/TimerVisualizer.hpp"

#include <exception>
#include <utility>

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"

TimerVisualizer* TimerVisualizer::CreateTimerVisualizer(engine::SceneObject* parent, AbstractText* label,
                                                        int64_t time, Timer::TIMER_FORMAT format,
                                                        std::function<void()> onEnd,
                                                        bool destroyParentGameObjectOnEndTimer) {
    if (!parent || !parent->IsAlive()) {
        engine::Log::Error("TimerVisualizer can't be created without a parent object");
        return nullptr;
    }
    // One visualizer per object: a second call reuses it, replacing its label, time and end
    // action.
    auto* visualizer = parent->GetComponent<TimerVisualizer>();
    if (!visualizer) {
        visualizer = parent->AddComponent<TimerVisualizer>();
    }
    visualizer->timerText = label;
    visualizer->timer.emplace(time, format);
    visualizer->onEndTimerAction = std::move(onEnd);
    visualizer->destroyParentGameObjectOnEndTimer = destroyParentGameObjectOnEndTimer;
    visualizer->StartTimer();
    return visualizer;
}

void TimerVisualizer::StartTimer() {
    timerRoutine_.Stop();
    timerRoutine_ = StartTask(Countdown(++run_));
}

void TimerVisualizer::UpdateTime(int64_t ms) {
    if (timer) {
        timer->SetTimeLeft(ms);
    }
}

engine::Task TimerVisualizer::Countdown(uint64_t run) {
    while (timer && timer->OnUpdate()) {
        if (AbstractText* label = timerText.Get()) {
            label->SetText(timer->timerText());
        }
        co_await engine::WaitSeconds{1.0};
    }
    // Taken out before the call, so it runs once and an action set by a restart during the call is
    // kept.
    if (auto action = std::exchange(onEndTimerAction, nullptr)) {
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(
                fmt::format("Timer end action on '{}' failed: {}", gameObject()->name(), e.what()));
        } catch (...) {
            engine::Log::Error(
                fmt::format("Timer end action on '{}' failed with an unknown error", gameObject()->name()));
        }
    }
    // The end action may have started this visualizer again; the new run owns it then.
    if (run != run_) {
        co_return;
    }
    if (destroyParentGameObjectOnEndTimer) {
        engine::Object::Destroy(gameObject());
    } else {
        engine::Object::Destroy(this);
    }
}
