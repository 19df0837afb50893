#pragma once
// A countdown label refreshed once a second that removes itself (or its object) when the time is up.
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/runtime/Component.hpp"
#include "engine/runtime/Object.hpp"
#include "engine/runtime/Task.hpp"
#include "framework/text/AbstractText.hpp"
#include "framework/text/Timer.hpp"

namespace engine {
class SceneObject;
}

class TimerVisualizer : public engine::Component {
public:
    engine::Ref<AbstractText> timerText;
    std::optional<Timer> timer;
    // Called once, when the time is up.
    std::function<void()> onEndTimerAction;
    // At the end, destroy the whole object rather than only this component.
    bool destroyParentGameObjectOnEndTimer = false;

    // The parent's visualizer (added when missing), set up and started. None without a parent.
    static TimerVisualizer* CreateTimerVisualizer(engine::SceneObject* parent, AbstractText* label,
                                                  int64_t time, Timer::TIMER_FORMAT format,
                                                  std::function<void()> onEnd,
                                                  bool destroyParentGameObjectOnEndTimer);

    // Stops the running countdown and starts a new one with the current timer.
    void StartTimer();
    // Replaces the timer's starting amount; its start time stays.
    void UpdateTime(int64_t ms);

private:
    engine::Task Countdown(uint64_t run);

    engine::TaskHandle timerRoutine_;
    uint64_t run_ = 0;
};
