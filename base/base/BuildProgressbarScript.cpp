/*
 * Drives the bar of one construction. InitItems keeps the view, then either reports completion at
 * once or registers a named timer with QueueCoroutineManager. Each report of that timer passes
 * through UpdateProgress, which stores the time left and moves the slider.
 */
#include "base/base/BuildProgressbarScript.hpp"

#include "engine/log/Log.hpp"
#include "engine/runtime/SceneObject.hpp"
#include "engine/templates/FieldList.hpp"
#include "framework/scheduling/QueueCoroutineManager.hpp"

#include <algorithm>

namespace {
constexpr std::int64_t FINISHED_BELOW_MS = 100;
}

void BuildProgressbarScript::DescribeFields(engine::FieldList<BuildProgressbarScript>& f) {
    f.Field("text", &BuildProgressbarScript::text);
    f.Field("slider", &BuildProgressbarScript::slider);
    f.Field("button", &BuildProgressbarScript::button);
}

std::string BuildProgressbarScript::TimerName() const {
    // For an object named "Bar", cell 7 and a full time of 60000 the name is "Bar760000".
    return gameObject()->name() + std::to_string(currentView.cellId) + std::to_string(currentView.fullTime);
}

void BuildProgressbarScript::InitItems(const BuildingStateView& stateView, const BuildAnimationView& /*view*/,
                                       std::function<void()> onBuildCompleteAction,
                                       std::function<void()> buttonClickAction) {
    // Stored first, because TimerName and UpdateProgress both read it.
    currentView = stateView;
    if (auto* b = button.Get()) {
        b->SetOnClick(std::move(buttonClickAction), true);
    }
    // The callback runs inside this call and no timer starts. timeLeft and the slider are left as
    // they were.
    if (stateView.timeLeft <= FINISHED_BELOW_MS) {
        if (onBuildCompleteAction) {
            onBuildCompleteAction();
        }
        return;
    }
    auto* manager = QueueCoroutineManager::Instance;
    if (manager == nullptr) {
        // without the countdowns' owner the bar cannot count; the construction ends with the server's next
        // view
        engine::Log::Error("No countdown manager for the construction of cell " +
                           std::to_string(stateView.cellId));
        UpdateProgress(stateView.timeLeft);
        return;
    }
    // The timer belongs to the manager and can report after the bar is destroyed; the Ref then
    // yields null.
    engine::Ref<engine::Component> self(this);
    manager->RunTimer(
        TimerName(), stateView.timeLeft, text.Get(), std::move(onBuildCompleteAction),
        [self](std::int64_t left) {
            if (auto* bar = static_cast<BuildProgressbarScript*>(self.Get())) {
                bar->UpdateProgress(left);
            }
        },
        Timer::TIMER_FORMAT::TOTAL_HOURS);
}

void BuildProgressbarScript::UpdateProgress(std::int64_t left) {
    // Stored even when there is no slider, since the construction site reads its remaining time
    // from here.
    timeLeft = left;
    // a total of 0 (or less) is a finished bar, never a division by zero
    if (currentView.fullTime > 0) {
        // With a full time of 60000 and 15000 left the result is 45000 / 60000 = 0.75. More time
        // left than the full time would be negative and shows as 0.
        SetProgress(std::clamp(
            static_cast<float>(currentView.fullTime - left) / static_cast<float>(currentView.fullTime), 0.0f,
            1.0f));
    } else {
        SetProgress(1.0f);
    }
}

void BuildProgressbarScript::SetProgress(float progress) {
    if (auto* s = slider.Get()) {
        s->SetValue(progress, engine::ui::Notify::No);
    }
}
