/*
 * Shows how far a training order has come and counts it down between updates. SetProgress takes
 * the latest state and, for an active order, starts Countdown, which redraws the bar and the time
 * from the shared timer until it runs out.
 */
#include "base/army/TrainingProgress.hpp"

#include "framework/widgets/Ui.hpp"
#include "engine/log/Log.hpp"
#include "engine/templates/FieldList.hpp"

#include <algorithm>

namespace Army {

void TrainingProgress::DescribeFields(engine::FieldList<TrainingProgress>& f) {
    f.Field("progressParent", &TrainingProgress::progressParent)
        .Field("progressBar", &TrainingProgress::progressBar)
        .Field("progressTime", &TrainingProgress::progressTime);
}

float TrainingProgress::Progress(std::int64_t timeLeft, std::int64_t totalTime) {
    return Ui::DoneFraction(timeLeft, totalTime);
}

void TrainingProgress::SetBar(float value) {
    if (auto* bar = progressBar.Get()) {
        bar->SetNormalizedValue(value, engine::ui::Notify::No);
    }
}

bool TrainingProgress::SetProgress(const std::optional<TrainingProgressView>& progress) {
    Ui::SetActive(progressParent.Get(), progress.has_value());
    if (!progress) {
        return false;
    }
    if (progress->currentAmount == currentAmount) {
        return true;
    }
    TrainingProgressView p = *progress;
    if (p.timeLeft < 0 || p.totalTime < 0) {
        engine::Log::Warning("Training progress with a negative time: " + std::to_string(p.timeLeft) +
                             " of " + std::to_string(p.totalTime));
        // A negative total needs no such correction, because Progress treats it as done.
        p.timeLeft = std::max<std::int64_t>(p.timeLeft, 0);
    }
    maxAmount = p.maxAmount;
    SetBar(Progress(p.timeLeft, p.totalTime));
    // The old countdown reads the same timer member, so it is stopped before the timer is
    // replaced.
    countdown_.Stop();
    if (p.active) {
        currentAmount = p.currentAmount;
        timer.emplace(p.timeLeft, Timer::TIMER_FORMAT::DEFAULT);
        countdown_ = StartTask(Countdown(p.totalTime));
    } else {
        Ui::SetText(progressTime.Get(), "");
    }
    return true;
}

engine::Task TrainingProgress::Countdown(std::int64_t totalTime) {
    while (timer && timer->OnUpdate()) {
        Ui::SetText(progressTime.Get(), timer->timerText());
        // With 30 left of 120 the bar stands at 0.75.
        SetBar(Progress(timer->GetDetailTimeLeft(), totalTime));
        co_await engine::WaitSeconds{UPDATE_SECONDS};
    }
    Ui::SetText(progressTime.Get(), timer ? timer->timerText() : std::string());
    SetBar(1.0F);
    // The bar stays visible while units remain: at 3 of 5 it is kept, at 5 of 5 it is hidden.
    Ui::SetActive(progressParent.Get(), currentAmount != maxAmount);
}

}  // namespace Army
